/*
 * The SDL graphics device's surface in memory. Keyed copies use lazily found opaque runs, which
 * are cached until PixelsChanged or a new key clears the cache. Surfaces that share a bitmap's
 * pixels copy them on the first write (WritablePixels) or replace them with black ones (Clear).
 * The destructor tells the device to forget the surface, unless Orphan has already cut that link.
 */
#include "platform/shared/SdlRenderSurface.h"

#include "platform/shared/SdlGraphicsDevice.h"

#include <cstring>
#include <span>

namespace tovrik::platform {

using image::AppendOpaqueRuns;
using image::Bitmap;
using image::OpaqueRun;
using image::PixelFormat;

SdlRenderSurface::SdlRenderSurface(SdlGraphicsDevice& device, SdlSurfacePtr pixels, PixelFormat format,
                                   std::shared_ptr<const Bitmap> sharedBitmap)
    : m_ptrDevice(&device),
      m_ptrPixels(std::move(pixels)),
      m_ptrSharedBitmap(std::move(sharedBitmap)),
      m_format(format) {}

SdlRenderSurface::~SdlRenderSurface() {
    // After Orphan the pointer is null, so a surface outliving its device makes no call to it.
    if (m_ptrDevice != nullptr) m_ptrDevice->Forget(*this);
}

void SdlRenderSurface::SetColorKeyValue(uint32_t key) {
    m_colorKey = key;
    // A new key changes which pixels count as opaque, so the runs must be found again.
    PixelsChanged();
}

bool SdlRenderSurface::HasKeyedPixels() {
    if (!m_colorKey) return false;
    FindOpaqueRuns();
    return m_bKeyedPixels;
}

std::span<const OpaqueRun> SdlRenderSurface::OpaqueRuns(int row) {
    FindOpaqueRuns();
    // When no pixel carries the key, m_rowStarts is empty, so every row gives an empty span. With
    // m_rowStarts {0,2,5}, row 1 gives the runs from index 2 to 5.
    if (row < 0 || static_cast<size_t>(row) + 1 >= m_rowStarts.size()) return {};
    return std::span<const OpaqueRun>(m_runs).subspan(m_rowStarts[static_cast<size_t>(row)],
                                                       m_rowStarts[static_cast<size_t>(row) + 1] -
                                                           m_rowStarts[static_cast<size_t>(row)]);
}

void SdlRenderSurface::FindOpaqueRuns() {
    if (m_bRunsFound || !m_colorKey) return;
    // Bits outside the colour masks, such as the unused top byte of a 32-bit pixel, take no part
    // in the comparison.
    const uint32_t mask = m_format.nRedMask | m_format.nGreenMask | m_format.nBlueMask;
    const uint32_t key = *m_colorKey & mask;
    const SDL_Surface& surface = *m_ptrPixels;
    m_runs.clear();
    m_rowStarts.assign(1, 0);
    m_bKeyedPixels = false;
    for (int y = 0; y < surface.h; ++y) {
        // Rows are found by pitch, which may be larger than the width times the pixel size.
        const void* row = static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch;
        const auto width = static_cast<size_t>(surface.w);
        const bool keyed =
            m_format.nBitsPerPixel == 16
                ? AppendOpaqueRuns(std::span(static_cast<const uint16_t*>(row), width), key, mask, m_runs)
                : AppendOpaqueRuns(std::span(static_cast<const uint32_t*>(row), width), key, mask, m_runs);
        m_bKeyedPixels = m_bKeyedPixels || keyed;
        // After row y there are y + 2 entries; entry y + 1 is where row y's runs end.
        m_rowStarts.push_back(static_cast<uint32_t>(m_runs.size()));
    }
    // Without a key-coloured pixel every copy is opaque: the runs are not needed.
    if (!m_bKeyedPixels) {
        m_runs = {};
        m_rowStarts = {};
    }
    // Trims the spare capacity left by the push_backs, since the runs live as long as the pixels
    // stay unchanged.
    m_runs.shrink_to_fit();
    m_bRunsFound = true;
}

SdlSurfacePtr SdlRenderSurface::BlackPixels() const {
    return SdlSurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, m_ptrPixels->w, m_ptrPixels->h,
                                                        m_ptrPixels->format->BitsPerPixel, m_ptrPixels->format->format));
}

SDL_Surface* SdlRenderSurface::WritablePixels() {
    if (!m_ptrSharedBitmap) return m_ptrPixels.get();
    SdlSurfacePtr own = BlackPixels();
    if (!own) return nullptr;
    // Only the visible bytes of each row are copied, because the two surfaces' pitches may differ.
    const auto rowBytes = static_cast<size_t>(m_ptrPixels->w) * m_ptrPixels->format->BytesPerPixel;
    for (int y = 0; y < m_ptrPixels->h; ++y) {
        std::memcpy(static_cast<uint8_t*>(own->pixels) + static_cast<ptrdiff_t>(y) * own->pitch,
                    static_cast<const uint8_t*>(m_ptrPixels->pixels) + static_cast<ptrdiff_t>(y) * m_ptrPixels->pitch,
                    rowBytes);
    }
    // The view of the bitmap's pixels is freed before the bitmap is let go, so it never outlives
    // the memory it shows.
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
            // Only each row's visible bytes are zeroed; any padding up to the pitch is left as it
            // was.
            std::memset(static_cast<uint8_t*>(m_ptrPixels->pixels) + static_cast<ptrdiff_t>(y) * m_ptrPixels->pitch, 0,
                        static_cast<size_t>(m_ptrPixels->w) * m_ptrPixels->format->BytesPerPixel);
        }
    }
    // The black pixels may now carry the key, so the runs are found again.
    PixelsChanged();
}

void SdlRenderSurface::Orphan() {
    m_ptrDevice = nullptr;
    m_bLost = true;
}

}  // namespace tovrik::platform
