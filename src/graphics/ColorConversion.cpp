/*
 * Turns the back buffer's channel masks into a divisor and a multiplier per channel and stores
 * them in the globals. ConvertColor reads them back. ReadPixelFormat must therefore run before any
 * conversion, or ConvertColor divides by whatever the globals held.
 */
#include "graphics/ColorConversion.h"

#include "shell/GlobalVariables.h"

namespace tovrik {

ColorFactors MaskToFactors(uint32_t mask) {
    // Any channel value from 0 to 255 divided by 256 is 0, and the divisor stays nonzero.
    if (mask == 0) return {256, 0};  // no such channel: it contributes nothing
    const auto [shift, width] = image::ChannelOf(mask);
    // For the 5-bit red mask of 5-6-5 (shift 11, width 5) the divisor is 8 and the multiplier
    // 2048. Red 200 becomes 25 << 11 = C800. Widths of 8 or more divide by 1; nothing is scaled
    // up.
    const int dropped = width >= 8 ? 0 : 8 - width;
    return {int32_t{1} << dropped, static_cast<int32_t>(uint32_t{1} << shift)};
}

ColorChannels SplitColor(int32_t colour) {
    // Each channel comes out from 0 to 255, whatever the top byte holds.
    return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

void ReadPixelFormat(const image::PixelFormat& format) {
    GlobalVariables& globals = Globals();
    const ColorFactors red = MaskToFactors(format.nRedMask);
    const ColorFactors green = MaskToFactors(format.nGreenMask);
    const ColorFactors blue = MaskToFactors(format.nBlueMask);
    globals.g_nRedDivisor = red.nDivisor;
    globals.g_nRedMultiplier = red.nMultiplier;
    globals.g_nGreenDivisor = green.nDivisor;
    globals.g_nGreenMultiplier = green.nMultiplier;
    globals.g_nBlueDivisor = blue.nDivisor;
    globals.g_nBlueMultiplier = blue.nMultiplier;
}

int32_t ConvertColor(int32_t colour) {
    const GlobalVariables& g = Globals();
    const ColorChannels c = SplitColor(colour);
    return (c.nRed / g.g_nRedDivisor) * g.g_nRedMultiplier + (c.nGreen / g.g_nGreenDivisor) * g.g_nGreenMultiplier +
           (c.nBlue / g.g_nBlueDivisor) * g.g_nBlueMultiplier;
}

}  // namespace tovrik
