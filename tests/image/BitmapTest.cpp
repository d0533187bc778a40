// The bitmap path's opaque copies, clipped against both pictures at every edge, and the memory that
// pictures take.
#include "image/Bitmap.h"
#include "image/PixelMemory.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace tovrik::image {
namespace {

// Every pixel of the 4 x 4 source tells where it came from.
Rgb SourceColour(int x, int y) { return {static_cast<uint8_t>(10 + x), static_cast<uint8_t>(20 + y), 99}; }

Bitmap MakeSource() {
    Bitmap source(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) source.SetPixel(x, y, SourceColour(x, y));
    return source;
}

struct CopyCase {
    const char* strName;
    PixelRect srcRect;
    PixelPoint dst;
    // A destination pixel and the source pixel expected there (none: left untouched).
    PixelPoint probe;
    std::optional<PixelPoint> from;
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.strName; }

class BitmapCopyTable : public testing::TestWithParam<CopyCase> {};

TEST_P(BitmapCopyTable, CopiesOnlyWhatLiesInsideBothPictures) {
    const CopyCase& c = GetParam();
    constexpr Rgb kUntouched{1, 2, 3};
    Bitmap target(10, 8);
    target.Fill(target.Bounds(), kUntouched);
    target.CopyFrom(MakeSource(), c.srcRect, c.dst.nX, c.dst.nY);
    const Rgb expected = c.from ? SourceColour(c.from->nX, c.from->nY) : kUntouched;
    EXPECT_EQ(target.PixelAt(c.probe.nX, c.probe.nY), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BitmapCopyTable,
    testing::Values(CopyCase{"Inside", {0, 0, 4, 4}, {2, 2}, {5, 5}, PixelPoint{3, 3}},
                    CopyCase{"LeftEdge", {0, 0, 4, 4}, {-2, 0}, {0, 1}, PixelPoint{2, 1}},
                    CopyCase{"RightEdge", {0, 0, 4, 4}, {8, 0}, {9, 3}, PixelPoint{1, 3}},
                    CopyCase{"TopEdge", {0, 0, 4, 4}, {0, -3}, {2, 0}, PixelPoint{2, 3}},
                    CopyCase{"BottomEdge", {0, 0, 4, 4}, {0, 6}, {1, 7}, PixelPoint{1, 1}},
                    CopyCase{"SourceBeyondItsLeft", {-2, 0, 2, 4}, {3, 0}, {3, 0}, std::nullopt},
                    CopyCase{"SourceBeyondItsLeftShifts", {-2, 0, 2, 4}, {3, 0}, {5, 0}, PixelPoint{0, 0}},
                    CopyCase{"SourceBeyondItsBottom", {0, 2, 4, 6}, {0, 0}, {0, 2}, std::nullopt},
                    CopyCase{"WhollyOutside", {0, 0, 4, 4}, {-4, -4}, {0, 0}, std::nullopt}),
    [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.strName); });

TEST(Bitmap, CopyWithinOnePictureOverlappingDownwardsKeepsTheSource) {
    Bitmap picture = MakeSource();
    picture.CopyFrom(picture, {0, 0, 4, 3}, 0, 1);
    EXPECT_EQ(picture.PixelAt(2, 3), SourceColour(2, 2));
    EXPECT_EQ(picture.PixelAt(2, 1), SourceColour(2, 0));
}

TEST(Bitmap, PixelReadsOutsideThePictureGiveNothing) {
    const Bitmap picture = MakeSource();
    EXPECT_FALSE(picture.PixelAt(4, 0));
    EXPECT_FALSE(picture.PixelAt(0, -1));
}

}  // namespace
}  // namespace tovrik::image

namespace tovrik::image {
namespace {

// Large pictures get a mapping of their own, rounded up to huge pages only where that wastes at
// most a quarter; the others come from the heap.
TEST(PixelMemory, LargePicturesAreMappedWhereRoundingWastesLittle) {
    if (MappedBytesFor(size_t{2} << 20) == 0) GTEST_SKIP() << "the sanitizer build keeps every picture on the heap";
    struct Case { int nWidth, nHeight; size_t nMapped; };
    for (const Case c : {Case{800, 600, 2u << 20}, Case{1570, 886, 6u << 20}, Case{1024, 1024, 4u << 20},
                         Case{512, 512, 0}, Case{1024, 600, 0}, Case{16, 16, 0}}) {
        EXPECT_EQ(MappedBytesFor(size_t{4} * c.nWidth * c.nHeight), c.nMapped) << c.nWidth << "x" << c.nHeight;
    }
}

TEST(PixelMemory, MappedPicturesStartBlackAndCopyMoveAndFillLikeOthers) {
    Bitmap large(1570, 886);
    EXPECT_EQ(large.PixelAt(1569, 885), (Rgb{0, 0, 0}));
    large.Fill({100, 200, 1570, 886}, {1, 2, 3});
    Bitmap copy = large;
    EXPECT_EQ(copy.PixelAt(1569, 885), (Rgb{1, 2, 3}));
    EXPECT_EQ(copy.PixelAt(99, 885), (Rgb{0, 0, 0}));
    Bitmap moved = std::move(copy);
    EXPECT_EQ(moved.PixelAt(100, 200), (Rgb{1, 2, 3}));
    moved = Bitmap(2, 2);  // the mapping goes back; a heap picture takes its place
    EXPECT_EQ(moved.Width(), 2);
}

}  // namespace
}  // namespace tovrik::image
