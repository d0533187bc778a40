// The layout of one pixel in a drawing surface: its size in bits and where red, green and blue
// sit in it. The engine derives its colour conversion (and the transparent key's pixel value)
// from these masks, so they are the real masks of the surfaces the device makes.
#pragma once

#include <cstdint>
#include <optional>

namespace tovrik::platform {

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

}  // namespace tovrik::platform
