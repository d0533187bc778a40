// The layout of one pixel in a drawing surface: its size in bits and where red, green and blue
// sit in it. The engine derives its colour conversion (and the transparent key's pixel value)
// from these masks, so they are the real masks of the surfaces the device makes.
#pragma once

#include <bit>
#include <cstdint>
#include <optional>

namespace tovrik::image {

// Where one colour channel sits in a pixel: its lowest bit and how many bits it has. Masks are
// contiguous; an empty mask is a channel of no bits.
struct ChannelBits {
    int nShift = 0;
    int nWidth = 0;
};

constexpr ChannelBits ChannelOf(uint32_t mask) {
    if (mask == 0) return {};
    const int shift = std::countr_zero(mask);
    return {shift, std::countr_one(mask >> shift)};
}

struct PixelFormat {
    int nBitsPerPixel = 0;
    uint32_t nRedMask = 0;
    uint32_t nGreenMask = 0;
    uint32_t nBlueMask = 0;

    // The formats of the two display depths: 16 bits 5-6-5 and 32 bits 8-8-8 (top byte unused).
    static constexpr std::optional<PixelFormat> ForDepth(int bitsPerPixel) {
        if (bitsPerPixel == 16) return PixelFormat{16, 0xF800, 0x07E0, 0x001F};
        if (bitsPerPixel == 32) return PixelFormat{32, 0x00FF0000, 0x0000FF00, 0x000000FF};
        return std::nullopt;
    }
    bool operator==(const PixelFormat&) const = default;
};

}  // namespace tovrik::image
