// A picture in memory: the bitmap drawing path's surfaces, dialog canvases and loaded picture files.
//
// Pixels are 32-bit values 0x00RRGGBB, row after row without padding, top row first. Copies are
// opaque (no colour is transparent) and clipped against both pictures, so any rectangle is safe.
#pragma once

#include "image/PixelGeometry.h"
#include "image/Rgb.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace tovrik::image {

class Bitmap {
public:
    // A black picture; negative sizes count as 0.
    Bitmap(int width, int height);
    // A picture whose pixels the caller writes next, every one of them (a decoder's output):
    // nothing is cleared first. Negative sizes count as 0.
    static Bitmap ToOverwrite(int width, int height);

    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    // A moved-from picture is empty (0 x 0).
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    PixelRect Bounds() const { return {0, 0, m_nWidth, m_nHeight}; }

    // None outside the picture.
    std::optional<Rgb> PixelAt(int x, int y) const;
    // Outside the picture nothing happens.
    void SetPixel(int x, int y, Rgb colour);
    void Fill(const PixelRect& rect, Rgb colour);
    // Copies srcRect of src so that its top-left lands on (dstX, dstY); the parts that lie outside
    // either picture are left out.
    void CopyFrom(const Bitmap& src, const PixelRect& srcRect, int dstX, int dstY);

    uint32_t* Data() { return m_pixels.get(); }
    const uint32_t* Data() const { return m_pixels.get(); }
    // Bytes from one row to the next.
    int Pitch() const { return m_nWidth * 4; }

    static constexpr uint32_t Pack(Rgb c) {
        return (uint32_t{c.nRed} << 16) | (uint32_t{c.nGreen} << 8) | c.nBlue;
    }
    static constexpr Rgb Unpack(uint32_t pixel) {
        return {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                static_cast<uint8_t>(pixel)};
    }

private:
    // Gives the pixels back the way they were taken (see PixelMemory).
    struct PixelRelease {
        size_t nMappedBytes = 0;
        void operator()(uint32_t* pixels) const;
    };
    using Pixels = std::unique_ptr<uint32_t[], PixelRelease>;
    static Pixels TakeStorage(size_t count, bool clear);

    Bitmap(int width, int height, bool clear);
    size_t PixelCount() const { return static_cast<size_t>(m_nWidth) * static_cast<size_t>(m_nHeight); }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight; }

    int m_nWidth;
    int m_nHeight;
    Pixels m_pixels;
};

}  // namespace tovrik::image
