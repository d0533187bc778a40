/*
 * Sets each pixel format in turn and checks the transparent colour's key in it, then checks the
 * factors derived from colour masks. Each case resets the globals first, so the key depends only
 * on the format read.
 */
#include "graphics/ColorConversion.h"
#include "shell/GlobalVariables.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

TEST(ColorConversion, TransparentKeyInEachFormat) {
    struct Case {
        image::PixelFormat format;
        int32_t key;
    };
    const Case cases[] = {
        {{16, 0xF800, 0x07E0, 0x001F}, 0xCE59},
        {{16, 0x7C00, 0x03E0, 0x001F}, 0x6739},
        {{32, 0x00FF0000, 0x0000FF00, 0x000000FF}, 0xC8C8C8},
    };
    for (const Case& c : cases) {
        ResetGlobals();
        ReadPixelFormat(c.format);
        // The red mask printed on failure tells which case failed.
        EXPECT_EQ(ConvertColor(RGB(image::kTransparentColour)), c.key) << std::hex << c.format.nRedMask;
    }
    // This runs after the loop, so the 32-bit format of the last case is still in effect;
    // reordering the cases would change the expected value.
    EXPECT_EQ(ConvertColor(RGB(255, 0, 0)), 0xFF0000);
    // The globals are reset so the last format does not reach later tests.
    ResetGlobals();
}

TEST(ColorConversion, MasksGiveDivisorsAndMultipliers) {
    // The factors fit the mask's lowest set bit and its width: 0xF800 is five bits starting at bit
    // 11, giving 2^11 = 2048 and 256 / 2^5 = 8. 0x07E0 is six bits from bit 5, giving 32 and 4.
    EXPECT_EQ(MaskToFactors(0xF800).nDivisor, 8);
    EXPECT_EQ(MaskToFactors(0xF800).nMultiplier, 2048);
    EXPECT_EQ(MaskToFactors(0x07E0).nDivisor, 4);
    EXPECT_EQ(MaskToFactors(0x07E0).nMultiplier, 32);
    EXPECT_EQ(MaskToFactors(0x000000FF).nDivisor, 1);
    EXPECT_EQ(MaskToFactors(0x000000FF).nMultiplier, 1);
}

}  // namespace
}  // namespace tovrik
