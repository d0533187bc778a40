// The graphics device on an SDL renderer, for the desktop window and (on a software renderer over
// a memory surface) for the headless backend alike.
//
// Surfaces are render-target textures (see SdlRenderSurface). Presenting copies the back buffer
// (or the bitmap path's bitmap) into an 800 x 600 frame texture, then draws that frame into the
// window's picture rectangle with black bars around it. The frame texture is also what
// PresentedPixel and SavePresentedFrame read. The renderer and display target must outlive the
// device; the window's event loop passes renderer resets to OnRendererReset.
#pragma once

#include "platform/GraphicsDevice.h"
#include "platform/sdl/SdlDisplayTarget.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderSurface.h"

#include <set>
#include <vector>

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

    std::optional<PixelFormat> SurfaceFormat() const override;
    std::unique_ptr<RenderSurface> CreateSurface(int width, int height) override;
    BlitResult Fill(RenderSurface& surface, const Bitmap& bitmap) override;
    BlitResult SetColorKey(RenderSurface& surface, uint32_t key) override;
    BlitResult Blit(RenderSurface& dst, const PixelRect& dstRect, RenderSurface& src,
                    const PixelRect& srcRect, BlitKey key) override;
    BlitResult Present(RenderSurface& backBuffer) override;
    bool Restore(RenderSurface& surface) override;
    std::optional<Rgb> ReadPixel(RenderSurface& surface, int x, int y) override;
    void LoseSurfaces() override;
    void LoseSurface(RenderSurface& surface) override;

    bool PresentBitmap(const Bitmap& backBuffer) override;

    std::optional<Rgb> PresentedPixel(int x, int y) override;
    bool SavePresentedFrame(const std::string& pngPath) override;
    void Repaint() override;

    // SDL_RENDER_TARGETS_RESET (contents lost) or SDL_RENDER_DEVICE_RESET (textures gone).
    void OnRendererReset(bool deviceReset);
    // Called by a surface that goes.
    void Forget(SdlRenderSurface& surface) { m_surfaces.erase(&surface); }

private:
    SdlRenderSurface* Own(RenderSurface& surface);
    SdlTexturePtr CreateTargetTexture(int width, int height);
    void ClearTexture(SDL_Texture* texture);
    bool CreateFrameTextures();
    // Reads a rectangle of a texture as 0xAARRGGBB values.
    std::optional<std::vector<uint32_t>> ReadTexture(SDL_Texture* texture, const SDL_Rect& rect);
    // Writes pixels (0xAARRGGBB) reduced to the surface's format and keyed by its colour key.
    bool WriteKeyed(SdlRenderSurface& surface, const SDL_Rect& rect, std::vector<uint32_t>& pixels);
    bool CopyToFrame(SDL_Texture* source, int width, int height);
    void ShowFrame();

    SDL_Renderer& m_renderer;
    SdlDisplayTarget& m_target;
    int m_nDepth = 0;
    std::set<int> m_refusedDepths;
    std::set<SdlRenderSurface*> m_surfaces;
    SdlTexturePtr m_ptrFrame;
    SdlTexturePtr m_ptrBitmapStage;
};

}  // namespace tovrik::platform
