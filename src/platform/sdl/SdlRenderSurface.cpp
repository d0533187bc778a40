/*
 * A surface that keeps its pixels in an SDL surface, which may be a view over a Bitmap shared with
 * others. The first write through WritablePixels, or a Clear, gives it pixels of its own and
 * releases the shared bitmap. It records its colour key and whether any pixel currently matches
 * it. On destruction it unregisters from its device, unless the device was destroyed first and
 * orphaned it.
 */
#include "platform/sdl/SdlRenderSurface.h"

#include "platform/sdl/SdlGraphicsDevice.h"

#include <algorithm>
#include <cstring>

namespace tovrik::platform {
namespace {

// Walks rows by the surface's pitch, since rows may be padded, and compares each masked pixel with
// the key. Pixel must have the surface's bytes per pixel.
template <typename Pixel>
bool AnyPixelIs(const SDL_Surface& surface, uint32_t key, uint32_t mask) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const Pixel*>(static_cast<const uint8_t*>(surface.pixels) +
                                                         static_cast<ptrdiff_t>(y) * surface.pitch);
        if (std::any_of(row, row + surface.w, [&](Pixel pixel) { return (pixel & mask) == key; })) return true;
    }
    return false;
}

}  // namespace

// When sharedBitmap is set, it is held so that the pixels the surface may be viewing stay alive.
SdlRenderSurface::SdlRenderSurface(SdlGraphicsDevice& device, SdlSurfacePtr pixels, PixelFormat format,
                                   std::shared_ptr<const Bitmap> sharedBitmap)
    : m_ptrDevice(&device),
      m_ptrPixels(std::move(pixels)),
      m_ptrSharedBitmap(std::move(sharedBitmap)),
      m_format(format) {}

// An orphaned surface has no device left to tell.
SdlRenderSurface::~SdlRenderSurface() {
    if (m_ptrDevice != nullptr) m_ptrDevice->Forget(*this);
}

void SdlRenderSurface::SetColorKeyValue(uint32_t key) {
    m_colorKey = key;
    UpdateKeyedPixels();
}

// Without a key, m_bKeyedPixels keeps its old value. The mask covers only colour bits, so alpha
// and unused bits of both the pixels and the key are ignored. Only 16 bits per pixel reads 16-bit
// values; every other depth is read as 32-bit.
void SdlRenderSurface::UpdateKeyedPixels() {
    if (!m_colorKey) return;
    const uint32_t mask = m_format.nRedMask | m_format.nGreenMask | m_format.nBlueMask;
    m_bKeyedPixels = m_format.nBitsPerPixel == 16 ? AnyPixelIs<uint16_t>(*m_ptrPixels, *m_colorKey & mask, mask)
                                                  : AnyPixelIs<uint32_t>(*m_ptrPixels, *m_colorKey & mask, mask);
}

// Makes a surface of the same size and format; it returns null if SDL cannot make one.
SdlSurfacePtr SdlRenderSurface::BlackPixels() const {
    return SdlSurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, m_ptrPixels->w, m_ptrPixels->h,
                                                        m_ptrPixels->format->BitsPerPixel, m_ptrPixels->format->format));
}

// Copy on write: shared pixels are copied row by row, each row's bytes at each surface's own
// pitch, into a surface of its own, and only then is the shared bitmap released. If memory runs
// out, it returns null and the surface stays shared.
SDL_Surface* SdlRenderSurface::WritablePixels() {
    if (!m_ptrSharedBitmap) return m_ptrPixels.get();
    SdlSurfacePtr own = BlackPixels();
    if (!own) return nullptr;
    const auto rowBytes = static_cast<size_t>(m_ptrPixels->w) * m_ptrPixels->format->BytesPerPixel;
    for (int y = 0; y < m_ptrPixels->h; ++y) {
        std::memcpy(static_cast<uint8_t*>(own->pixels) + static_cast<ptrdiff_t>(y) * own->pitch,
                    static_cast<const uint8_t*>(m_ptrPixels->pixels) + static_cast<ptrdiff_t>(y) * m_ptrPixels->pitch,
                    rowBytes);
    }
    m_ptrPixels = std::move(own);
    m_ptrSharedBitmap.reset();
    return m_ptrPixels.get();
}

void SdlRenderSurface::Clear() {
    if (m_ptrSharedBitmap) {
        // Black pixels of its own, without copying the shared ones first; without memory for them
        // the surface goes on showing the picture that its owner fills in again anyway.
        if (SdlSurfacePtr own = BlackPixels()) {
            m_ptrPixels = std::move(own);
            m_ptrSharedBitmap.reset();
        }
    } else {
        for (int y = 0; y < m_ptrPixels->h; ++y) {
            // Only w pixels of each row are zeroed, so the padding up to the pitch is left as it
            // is.
            std::memset(static_cast<uint8_t*>(m_ptrPixels->pixels) + static_cast<ptrdiff_t>(y) * m_ptrPixels->pitch, 0,
                        static_cast<size_t>(m_ptrPixels->w) * m_ptrPixels->format->BytesPerPixel);
        }
    }
    // After clearing, every pixel is 0, so whether any pixel matches the key is checked again.
    UpdateKeyedPixels();
}

void SdlRenderSurface::Orphan() {
    m_ptrDevice = nullptr;
    // With no device left, the surface counts as lost.
    m_bLost = true;
}

}  // namespace tovrik::platform
