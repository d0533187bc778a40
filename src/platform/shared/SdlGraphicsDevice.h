// The graphics device on an SDL renderer, for the desktop window and (on a software renderer over
// a memory surface) for the headless backend alike.
//
// Surfaces hold their pixels in memory in the display mode's format (see SdlRenderSurface), and
// copies between them are plain row copies: opaque, or leaving out the key-coloured pixels; only
// stretched copies go through SDL's blitter. Presenting copies the back buffer (or the bitmap
// path's bitmap), in that same format, into a streaming frame texture once, and the renderer draws
// that into the window's picture rectangle, clearing only the bars around it. The frame texture
// keeps the presented pixels: PresentedPixel and SavePresentedFrame read them through a lock. The
// renderer and display target must outlive the device; the window's event loop passes renderer
// resets to OnRendererReset.
#pragma once

#include "platform/GraphicsDevice.h"
#include "platform/shared/SdlDisplayTarget.h"
#include "platform/shared/SdlHandles.h"
#include "platform/shared/SdlRenderSurface.h"

#include <set>

namespace tovrik::platform {

class SdlGraphicsDevice final : public GraphicsDevice {
public:
    SdlGraphicsDevice(SDL_Renderer& renderer, SdlDisplayTarget& target);
    ~SdlGraphicsDevice() override;
    SdlGraphicsDevice(const SdlGraphicsDevice&) = delete;
    SdlGraphicsDevice& operator=(const SdlGraphicsDevice&) = delete;

    bool TestDisplayMode(int bitsPerPixel) const override;
    bool SetDisplayMode(int bitsPerPixel) override;
    void RestoreDisplayMode() override;
    int DisplayDepth() const override { return m_nDepth; }
    void RefuseDisplayDepths(std::set<int> depths) override { m_refusedDepths = std::move(depths); }

    std::optional<image::PixelFormat> SurfaceFormat() const override;
    std::unique_ptr<RenderSurface> CreateSurface(int width, int height) override;
    std::unique_ptr<RenderSurface> CreateSurfaceOf(std::shared_ptr<const image::Bitmap> bitmap) override;
    BlitResult Fill(RenderSurface& surface, const image::Bitmap& bitmap) override;
    BlitResult SetColorKey(RenderSurface& surface, uint32_t key) override;
    BlitResult Blit(RenderSurface& dst, const image::PixelRect& dstRect, RenderSurface& src,
                    const image::PixelRect& srcRect, BlitKey key) override;
    BlitResult Present(RenderSurface& backBuffer) override;
    bool Restore(RenderSurface& surface) override;
    std::optional<image::Rgb> ReadPixel(RenderSurface& surface, int x, int y) override;
    void LoseSurfaces() override;
    void LoseSurface(RenderSurface& surface) override;
    uint64_t ChangeCount() const override { return m_nChanges; }

    bool PresentBitmap(const image::Bitmap& backBuffer) override;

    std::optional<image::Bitmap> PresentedFrame() override;
    std::optional<image::Rgb> PresentedPixel(int x, int y) override;
    bool SavePresentedFrame(const std::string& pngPath) override;
    void Repaint() override;
    std::string RendererName() const override;

    // SDL_RENDER_TARGETS_RESET (contents lost) or SDL_RENDER_DEVICE_RESET (textures gone).
    void OnRendererReset(bool deviceReset);
    // Called by a surface that goes.
    void Forget(SdlRenderSurface& surface) { m_surfaces.erase(&surface); }

private:
    SdlRenderSurface* Own(RenderSurface& surface);
    // Whether the surfaces made now can be made of a bitmap's own pixels.
    bool SharesBitmapFormat() const;
    // A copy whose rectangles differ in size (or whose surfaces differ in format), by SDL's blitter.
    bool BlitStretched(SdlRenderSurface& to, const image::PixelRect& dstRect, SdlRenderSurface& from,
                       const image::PixelRect& srcRect, bool keyed);
    // The frame texture for frames of this SDL pixel format, made when first needed.
    SDL_Texture* FrameTexture(uint32_t format);
    // Copies the pixels (of the texture's format) into the texture and shows it.
    bool PresentPixels(SDL_Texture* texture, const void* pixels, int pitch, int width, int height);
    // Draws the shown texture into the window's picture rectangle and presents the window.
    void ShowFrame();

    SDL_Renderer& m_renderer;
    SdlDisplayTarget& m_target;
    int m_nDepth = 0;
    std::set<int> m_refusedDepths;
    std::set<SdlRenderSurface*> m_surfaces;
    SdlTexturePtr m_ptrFrame;
    uint32_t m_nFrameFormat = 0;
    SdlTexturePtr m_ptrBitmapStage;
    // The texture last presented (the frame or the bitmap stage); none before the first frame.
    SDL_Texture* m_ptrShown = nullptr;
    uint64_t m_nChanges = 0;
};

}  // namespace tovrik::platform
