// A surface of the SDL graphics device: its pixels in memory, in the display mode's own format
// (32-bit 8-8-8 or 16-bit 5-6-5), so that copies between surfaces and to the frame are plain copies.
//
// With a colour key, the surface also knows, row by row, the runs of its pixels that do not carry
// the key: a keyed copy is then a plain copy of each run, and a picture without any key-coloured
// pixel (an opaque background) is copied opaque. The runs are found when first needed after the
// pixels or the key changed. The device tracks its live surfaces so that it can lose them all at
// once.
//
// A picture's surface may share the pixels of its bitmap (same format, never written after
// loading) instead of holding a copy; whatever writes to the surface takes WritablePixels, which
// gives it a copy of its own first.
#pragma once

#include "image/Bitmap.h"
#include "image/OpaqueRuns.h"
#include "platform/RenderSurface.h"
#include "platform/shared/SdlHandles.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tovrik::platform {

class SdlGraphicsDevice;

class SdlRenderSurface final : public RenderSurface {
public:
    SdlRenderSurface(SdlGraphicsDevice& device, SdlSurfacePtr pixels, image::PixelFormat format,
                     std::shared_ptr<const image::Bitmap> sharedBitmap = nullptr);
    ~SdlRenderSurface() override;
    SdlRenderSurface(const SdlRenderSurface&) = delete;
    SdlRenderSurface& operator=(const SdlRenderSurface&) = delete;

    int Width() const override { return m_ptrPixels->w; }
    int Height() const override { return m_ptrPixels->h; }
    image::PixelFormat Format() const override { return m_format; }
    bool IsLost() const override { return m_bLost; }
    std::optional<uint32_t> ColorKey() const override { return m_colorKey; }

    // For reading (and for the source's own key settings of a copy).
    SDL_Surface& Pixels() const { return *m_ptrPixels; }
    // For writing: pixels of the surface's own; null when they cannot be made.
    SDL_Surface* WritablePixels();
    bool SharesPixelsOf(const image::Bitmap& bitmap) const { return m_ptrSharedBitmap.get() == &bitmap; }
    // Whether keyed copies must leave pixels out: a key is set and some pixel carries it.
    bool HasKeyedPixels();
    // The runs of a row that keyed copies draw, left to right; valid until the pixels change.
    std::span<const image::OpaqueRun> OpaqueRuns(int row);
    void SetColorKeyValue(uint32_t key);
    // Whoever writes the pixels says so, so that the runs are found again.
    void PixelsChanged() { m_bRunsFound = false; }
    // Black pixels, as after a loss.
    void Clear();
    void MarkLost() { m_bLost = true; }
    void ClearLost() { m_bLost = false; }
    // The device is going: the surface is lost for good.
    void Orphan();

private:
    // A black surface of the same size and format (SDL clears new surfaces).
    SdlSurfacePtr BlackPixels() const;
    void FindOpaqueRuns();

    SdlGraphicsDevice* m_ptrDevice;
    SdlSurfacePtr m_ptrPixels;
    // The bitmap whose pixels m_ptrPixels shows, kept alive while shared.
    std::shared_ptr<const image::Bitmap> m_ptrSharedBitmap;
    image::PixelFormat m_format;
    std::optional<uint32_t> m_colorKey;
    bool m_bLost = false;
    // The runs of all rows, and where each row's runs begin (one more entry than rows).
    bool m_bRunsFound = false;
    bool m_bKeyedPixels = false;
    std::vector<image::OpaqueRun> m_runs;
    std::vector<uint32_t> m_rowStarts;
};

}  // namespace tovrik::platform
