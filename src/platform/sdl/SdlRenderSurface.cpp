#include "platform/sdl/SdlRenderSurface.h"

#include "platform/sdl/SdlGraphicsDevice.h"

namespace tovrik::platform {

SdlRenderSurface::SdlRenderSurface(SdlGraphicsDevice& device, SdlTexturePtr texture, int width,
                                   int height, PixelFormat format)
    : m_ptrDevice(&device),
      m_ptrTexture(std::move(texture)),
      m_nWidth(width),
      m_nHeight(height),
      m_format(format) {}

SdlRenderSurface::~SdlRenderSurface() {
    if (m_ptrDevice != nullptr) m_ptrDevice->Forget(*this);
}

void SdlRenderSurface::Orphan() {
    m_ptrDevice = nullptr;
    // The renderer destroys its textures itself when it goes.
    static_cast<void>(m_ptrTexture.release());
    m_bLost = true;
}

}  // namespace tovrik::platform
