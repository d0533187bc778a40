// The photo wizard's picture work, to the pixel: the scaler's sampling and rounding, the winding
// fill of the outline, and the transparent copy that puts the face on the suit.
#include "dialogs/FaceCutout.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovrik::dialogs {
namespace {

using image::Bitmap;
using image::Rgb;

Rgb Red(int value) { return {static_cast<uint8_t>(value), 0, 0}; }

// A picture from rows of red values.
Bitmap RedPicture(const std::vector<std::vector<int>>& rows) {
    Bitmap picture(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) picture.SetPixel(static_cast<int>(x), static_cast<int>(y), Red(rows[y][x]));
    }
    return picture;
}

std::vector<PolygonLine> Outline(const std::vector<std::pair<int, int>>& points) {
    std::vector<PolygonLine> outline;
    for (const auto& [x, y] : points) {
        const PolygonLine& previous = outline.empty() ? PolygonLine{x, y, x, y} : outline.back();
        outline.push_back({x, y, previous.m_nTrueX1, previous.m_nTrueY1});
    }
    return outline;
}

TEST(FaceCutout, FloorRoundsHalfBelowToEven) {
    const std::pair<double, int> cases[] = {{3, 2}, {2, 2}, {2.7, 2}, {4, 4}, {1, 0}, {0, 0}, {0.5, 0}, {1.9375, 1}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(floor(value), expected) << value;
    EXPECT_EQ(ceiling(2.5), 3);
    EXPECT_EQ(ceiling(1.5), 2);
}

TEST(FaceCutout, ScalerSamplesBlendsAndRoundsEachStepToEven) {
    // A 2 x 1 cut-out 0 | 200: target column i samples at i / 16.
    const Bitmap pair = RedPicture({{0, 200}});
    // A 2 x 2 cut-out whose top blend rounds 0.5 down to 0 before the vertical blend.
    const Bitmap square = RedPicture({{0, 1}, {1, 1}});
    // A 1 x 1 picture scaled as if 2 wide: the second column cannot be read and counts as black.
    Bitmap white(1, 1);
    white.Fill(white.Bounds(), {255, 255, 255});
    const struct {
        const char* what;
        const Bitmap& source;
        int origWidth, origHeight, i, j;
        Rgb expected;
    } cases[] = {
        {"last column read twice", pair, 2, 1, 31, 0, Red(200)},
        {"floor(1) is 0, blended fully right", pair, 2, 1, 16, 0, Red(200)},
        {"halfway", pair, 2, 1, 8, 0, Red(100)},
        {"12.5 rounds to 12", pair, 2, 1, 1, 0, Red(12)},
        {"37.5 rounds to 38", pair, 2, 1, 3, 0, Red(38)},
        {"top and bottom rounded before the vertical blend", square, 2, 2, 8, 8, Red(0)},
        {"last row read twice", square, 2, 2, 0, 31, Red(1)},
        {"unreadable pixel is black", white, 2, 1, 8, 0, {128, 128, 128}},
    };
    for (const auto& c : cases) {
        const Bitmap scaled = Resize(c.source, c.origWidth, c.origHeight, kFaceSide, kFaceSide);
        EXPECT_EQ(scaled.PixelAt(c.i, c.j), c.expected) << c.what;
    }
}

TEST(FaceCutout, SixtyFourWideCutOutTakesEveryOtherColumnUnblended) {
    Bitmap source(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) source.SetPixel(x, y, {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 2), 9});
    }
    const Bitmap scaled = Resize(source, 64, 64, kFaceSide, kFaceSide);
    for (int j = 0; j < kFaceSide; ++j) {
        for (int i = 0; i < kFaceSide; ++i) {
            ASSERT_EQ(scaled.PixelAt(i, j), (Rgb{static_cast<uint8_t>(6 * i), static_cast<uint8_t>(4 * j), 9})) << i << "," << j;
        }
    }
}

TEST(FaceCutout, SelfCrossingOutlineIsFilledByTheNonZeroWindingRule) {
    // Each photo pixel tells where it came from.
    Bitmap photo(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) photo.SetPixel(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 77});
    }
    // A five-pointed star drawn in one stroke: its centre is wound twice, which even-odd would leave out.
    const std::vector<PolygonLine> star = Outline({{50, 10}, {74, 82}, {12, 38}, {88, 38}, {26, 82}});
    const OutlineBounds box = ComputeOutlineBounds(star, 100, 100);
    EXPECT_EQ(box.nMinX, 12);
    EXPECT_EQ(box.nMinY, 10);
    const Bitmap cutout = CutOutFace(photo, star);
    ASSERT_EQ(cutout.Width(), 76);
    ASSERT_EQ(cutout.Height(), 72);
    const auto at = [&](int x, int y) { return cutout.PixelAt(x - box.nMinX, y - box.nMinY); };
    EXPECT_EQ(at(50, 50), (Rgb{50, 50, 77})) << "the doubly wound centre";
    EXPECT_EQ(at(50, 20), (Rgb{50, 20, 77})) << "the top point";
    EXPECT_EQ(at(20, 40), (Rgb{20, 40, 77})) << "the left point";
    EXPECT_EQ(at(12, 10), kTransparentColour) << "outside, in the box's corner";
    EXPECT_EQ(at(50, 80), kTransparentColour) << "between the two lower points";
}

TEST(FaceCutout, TransparentCopyLeavesOutOnlyTheExactKey) {
    Bitmap target(4, 1);
    target.Fill(target.Bounds(), {1, 2, 3});
    Bitmap source(3, 1);
    source.SetPixel(0, 0, kTransparentColour);
    source.SetPixel(1, 0, {200, 200, 201});
    source.SetPixel(2, 0, {199, 200, 200});
    TransparentCopy(target, source, 1, 0, 3, 1, kTransparentColour);
    EXPECT_EQ(target.PixelAt(0, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(target.PixelAt(1, 0), (Rgb{1, 2, 3})) << "the key shows the target through";
    EXPECT_EQ(target.PixelAt(2, 0), (Rgb{200, 200, 201})) << "a blended edge near grey is copied";
    EXPECT_EQ(target.PixelAt(3, 0), (Rgb{199, 200, 200}));
}

}  // namespace
}  // namespace tovrik::dialogs
