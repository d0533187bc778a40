// A surface of the renderer-based graphics device: one render-target texture.
//
// The texture holds 8-bit red, green and blue (already reduced to the surface's pixel format, so
// a 16-bit surface holds only 5-6-5 colours) and an alpha of 0 where the pixel equals the colour
// key. The device tracks its live surfaces so that a renderer reset can mark them all lost.
#pragma once

#include "platform/RenderSurface.h"
#include "platform/sdl/SdlHandles.h"

namespace tovrik::platform {

class SdlGraphicsDevice;

class SdlRenderSurface final : public RenderSurface {
public:
    SdlRenderSurface(SdlGraphicsDevice& device, SdlTexturePtr texture, int width, int height,
                     PixelFormat format);
    ~SdlRenderSurface() override;
    SdlRenderSurface(const SdlRenderSurface&) = delete;
    SdlRenderSurface& operator=(const SdlRenderSurface&) = delete;

    int Width() const override { return m_nWidth; }
    int Height() const override { return m_nHeight; }
    PixelFormat Format() const override { return m_format; }
    bool IsLost() const override { return m_bLost || !m_ptrTexture; }
    std::optional<uint32_t> ColorKey() const override { return m_colorKey; }

    SDL_Texture* Texture() const { return m_ptrTexture.get(); }
    void SetColorKeyValue(std::optional<uint32_t> key) { m_colorKey = key; }
    void MarkLost() { m_bLost = true; }
    // After a device reset the texture itself is gone.
    void DropTexture() { m_ptrTexture.reset(); m_bLost = true; }
    void ReplaceTexture(SdlTexturePtr texture) { m_ptrTexture = std::move(texture); }
    void ClearLost() { m_bLost = false; }
    // The device is going: the texture dies with its renderer, so let go of it unreleased.
    void Orphan();

private:
    SdlGraphicsDevice* m_ptrDevice;
    SdlTexturePtr m_ptrTexture;
    int m_nWidth;
    int m_nHeight;
    PixelFormat m_format;
    std::optional<uint32_t> m_colorKey;
    bool m_bLost = false;
};

}  // namespace tovrik::platform
