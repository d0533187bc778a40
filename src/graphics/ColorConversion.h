// Colours in the back buffer's pixel format. The format's red, green and blue masks give each channel
// a divisor (the bits it drops) and a multiplier (where it sits); a colour becomes a pixel value by
// whole-number division and placing. The transparent colour RGB(200, 200, 200) becomes CE59 in a
// 5-6-5 format, 6739 in 5-5-5 and C8C8C8 in 8-8-8.
#pragma once

#include "image/PixelFormat.h"
#include "image/Rgb.h"

#include <cstdint>

namespace tovrik {

// A colour as the game writes it: red in the lowest byte, then green, then blue.
constexpr int32_t RGB(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }
constexpr int32_t RGB(image::Rgb colour) { return RGB(colour.nRed, colour.nGreen, colour.nBlue); }

struct ColorFactors {
    int32_t nDivisor;
    int32_t nMultiplier;
};
ColorFactors MaskToFactors(uint32_t mask);

struct ColorChannels {
    int32_t nRed, nGreen, nBlue;
};
ColorChannels SplitColor(int32_t colour);

// Sets the six conversion factors of the globals from the format's masks.
void ReadPixelFormat(const image::PixelFormat& format);
// The colour as a pixel value, by the factors of the globals.
int32_t ConvertColor(int32_t colour);

}  // namespace tovrik
