// The one mapping from window to game pixels: letterbox on either axis, high-DPI scale factors and
// clamping of points outside the picture.
#include "platform/ViewportMapping.h"

#include <gtest/gtest.h>

namespace tovrik::platform {

using image::PixelPoint;
using image::PixelRect;

namespace {

struct MappingCase {
    const char* strName;
    int nWindowWidth, nWindowHeight;      // points
    int nDrawableWidth, nDrawableHeight;  // pixels
    PixelRect picture;                    // drawable pixels
    double fPointX, fPointY;              // window points
    PixelPoint game;
};

void PrintTo(const MappingCase& c, std::ostream* out) { *out << c.strName; }

class ViewportMappingTable : public testing::TestWithParam<MappingCase> {};

TEST_P(ViewportMappingTable, PlacesThePictureAndMapsThePoint) {
    const MappingCase& c = GetParam();
    const ViewportMapping mapping(c.nWindowWidth, c.nWindowHeight, c.nDrawableWidth, c.nDrawableHeight);
    EXPECT_EQ(mapping.PictureRect(), c.picture);
    EXPECT_EQ(mapping.WindowToGame(c.fPointX, c.fPointY), c.game);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportMappingTable,
    testing::Values(
        MappingCase{"OneToOneCorner", 800, 600, 800, 600, {0, 0, 800, 600}, 799, 599, {799, 599}},
        // 1280 x 1024: scale 1.6, bars above and below.
        MappingCase{"LetterboxCentre", 1280, 1024, 1280, 1024, {0, 32, 1280, 992}, 640, 512, {400, 300}},
        MappingCase{"LetterboxTopBar", 1280, 1024, 1280, 1024, {0, 32, 1280, 992}, 10, 10, {6, 0}},
        MappingCase{"LetterboxLastPixel", 1280, 1024, 1280, 1024, {0, 32, 1280, 992}, 1279, 991, {799, 599}},
        // 1920 x 1080: scale 1.8, bars left and right.
        MappingCase{"PillarboxLeftBar", 1920, 1080, 1920, 1080, {240, 0, 1680, 1080}, 100, 540, {0, 300}},
        MappingCase{"PillarboxInside", 1920, 1080, 1920, 1080, {240, 0, 1680, 1080}, 243, 3, {1, 1}},
        MappingCase{"PillarboxRightBar", 1920, 1080, 1920, 1080, {240, 0, 1680, 1080}, 1919, 1079, {799, 599}},
        // High DPI: twice as many pixels as points.
        MappingCase{"HighDpiWindow", 800, 600, 1600, 1200, {0, 0, 1600, 1200}, 400.5, 299.75, {400, 299}},
        MappingCase{"HighDpiLetterbox", 640, 512, 1280, 1024, {0, 32, 1280, 992}, 320, 256, {400, 300}},
        MappingCase{"SmallerThanGame", 400, 300, 400, 300, {0, 0, 400, 300}, 1, 1, {2, 2}},
        MappingCase{"BeforeTheWindow", 1280, 1024, 1280, 1024, {0, 32, 1280, 992}, -50, -50, {0, 0}},
        MappingCase{"BeyondTheWindow", 800, 600, 800, 600, {0, 0, 800, 600}, 5000, 5000, {799, 599}},
        MappingCase{"EmptyWindow", 0, 0, 0, 0, {0, 0, 0, 0}, 10, 10, {0, 0}}),
    [](const testing::TestParamInfo<MappingCase>& info) { return std::string(info.param.strName); });

}  // namespace
}  // namespace tovrik::platform
