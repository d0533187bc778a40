// The graphics device on the headless backend: display modes and their refusal, pixel formats,
// keyed, stretched and clipped copies, lost surfaces, presentation and the saved frame.
#include "platform/Platform.h"
#include "CapturedReports.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace tovrik::platform {

using image::Bitmap;
using image::PixelFormat;
using image::PixelPoint;
using image::PixelRect;
using image::Rgb;

namespace {

// Pure colours that show which picture pixel reached which back-buffer pixel.
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};
// The transparent colour of the keyed tests. Under the 32-bit masks below it is 0xC8C8C8; at 16
// bits its 5-6-5 value is 0xCE59, that is 25 << 11 | 50 << 5 | 25.
constexpr Rgb kKeyColour{200, 200, 200};

// Each test gets a fresh headless platform and one game window. No display mode is set here, so
// every test picks its own depth, and creating a surface before that fails.
class GraphicsDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_ptrWindow = m_ptrPlatform->windows->CreateGameWindow(GameWindowOptions{});
        ASSERT_NE(m_ptrWindow, nullptr);
    }
    GraphicsDevice& Device() { return m_ptrWindow->Graphics(); }

    // Makes a surface the size of the bitmap and fills it from the bitmap. It uses EXPECT rather
    // than ASSERT because gtest's fatal assertions only compile in functions returning void; on
    // failure it returns null.
    std::unique_ptr<RenderSurface> SurfaceOf(const Bitmap& bitmap) {
        std::unique_ptr<RenderSurface> surface = Device().CreateSurface(bitmap.Width(), bitmap.Height());
        EXPECT_NE(surface, nullptr);
        if (surface) {
            EXPECT_EQ(Device().Fill(*surface, bitmap), BlitResult::Ok);
        }
        return surface;
    }
    // 800 by 600 is the size the presentation test reads back, and the clipping cases cross its
    // edges at 800 and 600.
    std::unique_ptr<RenderSurface> BackBuffer(Rgb colour) {
        Bitmap picture(800, 600);
        picture.Fill(picture.Bounds(), colour);
        return SurfaceOf(picture);
    }

    std::unique_ptr<Platform> m_ptrPlatform = CreateHeadlessPlatform();
    std::unique_ptr<GameWindow> m_ptrWindow;
};

// A bitmap one pixel high, with the colours laid left to right from x 0.
Bitmap Row(std::initializer_list<Rgb> colours) {
    Bitmap row(static_cast<int>(colours.size()), 1);
    int x = 0;
    for (const Rgb& colour : colours) row.SetPixel(x++, 0, colour);
    return row;
}

// --- Display modes and formats ------------------------------------------------------------------

TEST_F(GraphicsDeviceTest, SurfacesCarryTheMasksOfTheDisplayDepth) {
    struct Case { int nDepth; PixelFormat format; };
    // 16 bits hold red, green and blue in 5, 6 and 5 bits; 32 bits hold 8 bits each, with the top
    // byte unused.
    const std::array cases{Case{16, {16, 0xF800, 0x07E0, 0x001F}},
                           Case{32, {32, 0x00FF0000, 0x0000FF00, 0x000000FF}}};
    for (const Case& c : cases) {
        // Both depths run in one test, so switching modes must also change the format of surfaces
        // made after the switch.
        ASSERT_TRUE(Device().SetDisplayMode(c.nDepth));
        EXPECT_EQ(Device().SurfaceFormat(), c.format);
        const std::unique_ptr<RenderSurface> surface = Device().CreateSurface(8, 8);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(surface->Format(), c.format) << c.nDepth << " bits";
    }
}

TEST_F(GraphicsDeviceTest, RefusedDepthsFailSoTheCallerCanFallBack) {
    struct Case { std::set<int> refused; int nDepth; bool bAccepted; };
    // Depth 24 fails even when nothing is refused, and refusing one depth leaves the other usable.
    const std::array cases{Case{{}, 32, true},          Case{{32}, 32, false}, Case{{32}, 16, true},
                           Case{{32, 16}, 16, false},  Case{{}, 24, false},   Case{{16}, 32, true}};
    for (const Case& c : cases) {
        // Each case starts with no mode in force, which is why DisplayDepth reads 0 after a
        // refusal.
        Device().RestoreDisplayMode();
        Device().RefuseDisplayDepths(c.refused);
        EXPECT_EQ(Device().TestDisplayMode(c.nDepth), c.bAccepted) << c.nDepth;
        EXPECT_EQ(Device().SetDisplayMode(c.nDepth), c.bAccepted) << c.nDepth;
        EXPECT_EQ(Device().DisplayDepth(), c.bAccepted ? c.nDepth : 0);
    }
}

TEST_F(GraphicsDeviceTest, ARefusedDepthKeepsTheModeInForce) {
    Device().RefuseDisplayDepths({32});
    // The failed switch to 32 leaves 16 in place, so a caller can fall back without restoring.
    ASSERT_TRUE(Device().SetDisplayMode(16));
    EXPECT_FALSE(Device().SetDisplayMode(32));
    EXPECT_EQ(Device().DisplayDepth(), 16);
}

TEST_F(GraphicsDeviceTest, NoSurfaceBeforeADisplayModeOrOfAnAbsurdSize) {
    const tovrik::testing::CapturedReports log;
    EXPECT_EQ(Device().CreateSurface(8, 8), nullptr);
    ASSERT_TRUE(Device().SetDisplayMode(32));
    EXPECT_EQ(Device().CreateSurface(0, 8), nullptr);
    EXPECT_EQ(Device().CreateSurface(8, 20000), nullptr);
    // One report for each refused surface: before any mode, of zero width, and 20000 high.
    EXPECT_EQ(log.Reports().size(), 3u);
}

// --- Copies -------------------------------------------------------------------------------------

// The transparent colour's pixel value at a depth, and how that colour reads back once stored.
struct KeyCase {
    // The depth the case runs at.
    int nDepth;
    // The key in that depth's pixel format.
    uint32_t nKey;
    // What kKeyColour reads back as once stored. At 16 bits, 200 keeps 25, 50 and 25, which widen
    // to 206, 203 and 206.
    Rgb stored;
};

// gtest calls this to print a parameter when a case fails.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.nDepth << " bits"; }

class KeyedCopy : public GraphicsDeviceTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyedCopy, LeavesKeyColouredPixelsUntouched) {
    ASSERT_TRUE(Device().SetDisplayMode(GetParam().nDepth));
    const std::unique_ptr<RenderSurface> back = BackBuffer(kBlue);
    const std::unique_ptr<RenderSurface> picture = SurfaceOf(Row({kRed, kKeyColour, kGreen, kKeyColour}));
    ASSERT_EQ(Device().SetColorKey(*picture, GetParam().nKey), BlitResult::Ok);

    ASSERT_EQ(Device().Blit(*back, {10, 10, 14, 11}, *picture, {0, 0, 4, 1}, BlitKey::SourceColorKey),
              BlitResult::Ok);
    EXPECT_EQ(Device().ReadPixel(*back, 10, 10), kRed);
    EXPECT_EQ(Device().ReadPixel(*back, 11, 10), kBlue);
    EXPECT_EQ(Device().ReadPixel(*back, 12, 10), kGreen);
    EXPECT_EQ(Device().ReadPixel(*back, 13, 10), kBlue);

    // Without the key the key colour is drawn like any other.
    ASSERT_EQ(Device().Blit(*back, {10, 20, 14, 21}, *picture, {0, 0, 4, 1}, BlitKey::None), BlitResult::Ok);
    // Unkeyed, the key-coloured pixel at x 11 lands as this depth stores it.
    EXPECT_EQ(Device().ReadPixel(*back, 11, 20), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Depths, KeyedCopy,
                         ::testing::Values(KeyCase{32, 0xC8C8C8, kKeyColour}, KeyCase{16, 0xCE59, {206, 203, 206}}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             // Names the instances 32Bits and 16Bits.
                             return std::to_string(info.param.nDepth) + "Bits";
                         });

TEST_P(KeyedCopy, FollowsThePictureWhenItsPixelsChangeAndCutsItsRunsAtTheRectangle) {
    ASSERT_TRUE(Device().SetDisplayMode(GetParam().nDepth));
    const std::unique_ptr<RenderSurface> back = BackBuffer(kBlue);
    const std::unique_ptr<RenderSurface> picture = SurfaceOf(Row({kRed, kRed, kRed, kRed, kRed}));
    ASSERT_EQ(Device().SetColorKey(*picture, GetParam().nKey), BlitResult::Ok);
    // The first copy is all red, since no pixel has the key colour yet.
    Device().Blit(*back, {0, 0, 5, 1}, *picture, {0, 0, 5, 1}, BlitKey::SourceColorKey);
    EXPECT_EQ(Device().ReadPixel(*back, 4, 0), kRed);

    // Filled again: key-coloured pixels appear where there were none.
    ASSERT_EQ(Device().Fill(*picture, Row({kGreen, kKeyColour, kGreen, kGreen, kKeyColour})), BlitResult::Ok);
    // Row 1 follows the refilled picture: green, blue, green, green, blue.
    Device().Blit(*back, {0, 1, 5, 2}, *picture, {0, 0, 5, 1}, BlitKey::SourceColorKey);
    // A copy of the middle starts and ends inside runs of both kinds.
    Device().Blit(*back, {1, 2, 4, 3}, *picture, {1, 0, 4, 1}, BlitKey::SourceColorKey);
    // A copy that lands on the picture changes its pixels too.
    const std::unique_ptr<RenderSurface> key = SurfaceOf(Row({kKeyColour}));
    // After this copy the picture reads green, key, key, green, key, so row 3 shows blue at x 1, 2
    // and 4.
    ASSERT_EQ(Device().Blit(*picture, {2, 0, 3, 1}, *key, {0, 0, 1, 1}, BlitKey::None), BlitResult::Ok);
    Device().Blit(*back, {0, 3, 5, 4}, *picture, {0, 0, 5, 1}, BlitKey::SourceColorKey);

    // Row 2 takes picture x 1 to 3 (key, green, green) at back x 1 to 3, so it is blue, then green
    // at 2 and 3, and x 0 and 4 stay blue.
    const std::array<std::array<Rgb, 5>, 3> expected{{{kGreen, kBlue, kGreen, kGreen, kBlue},
                                                      {kBlue, kBlue, kGreen, kGreen, kBlue},
                                                      {kGreen, kBlue, kBlue, kGreen, kBlue}}};
    // Rows 1 to 3 of the back buffer, x 0 to 4.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(Device().ReadPixel(*back, x, y + 1), expected[y][x]) << "at " << x << ", " << y + 1;
        }
    }
}

// The key is set on a surface that has never been filled, so the fill after it must match its
// pixels against that key.
TEST_F(GraphicsDeviceTest, KeySetBeforeTheFillAppliesToIt) {
    ASSERT_TRUE(Device().SetDisplayMode(32));
    const std::unique_ptr<RenderSurface> back = BackBuffer(kBlue);
    const std::unique_ptr<RenderSurface> picture = Device().CreateSurface(2, 1);
    ASSERT_EQ(Device().SetColorKey(*picture, 0xC8C8C8), BlitResult::Ok);
    ASSERT_EQ(Device().Fill(*picture, Row({kKeyColour, kRed})), BlitResult::Ok);
    Device().Blit(*back, {0, 0, 2, 1}, *picture, {0, 0, 2, 1}, BlitKey::SourceColorKey);
    EXPECT_EQ(Device().ReadPixel(*back, 0, 0), kBlue);
    EXPECT_EQ(Device().ReadPixel(*back, 1, 0), kRed);
}

TEST_F(GraphicsDeviceTest, SixteenBitSurfacesHoldOnlyFiveSixFiveColours) {
    ASSERT_TRUE(Device().SetDisplayMode(16));
    const std::unique_ptr<RenderSurface> back = BackBuffer(kBlue);
    // 100, 150, 50 keeps 5, 6 and 5 bits (12, 37, 6), read back widened as 99, 150, 49.
    // 203, 201, 204 reduces to the key's own 5-6-5 value, so it is transparent too.
    const std::unique_ptr<RenderSurface> picture = SurfaceOf(Row({{100, 150, 50}, {203, 201, 204}}));
    EXPECT_EQ(Device().ReadPixel(*picture, 0, 0), (Rgb{99, 150, 49}));
    ASSERT_EQ(Device().SetColorKey(*picture, 0xCE59), BlitResult::Ok);
    Device().Blit(*back, {0, 0, 2, 1}, *picture, {0, 0, 2, 1}, BlitKey::SourceColorKey);
    EXPECT_EQ(Device().ReadPixel(*back, 0, 0), (Rgb{99, 150, 49}));
    // 203, 201, 204 matched the key, so the blue shows through.
    EXPECT_EQ(Device().ReadPixel(*back, 1, 0), kBlue);
}

// Rectangles are left, top, right, bottom, with right and bottom excluded. Copying 2 x 2 into 4 x
// 4 makes each picture pixel a 2 x 2 block, and 104, 104 lies outside the copy and stays blue.
TEST_F(GraphicsDeviceTest, StretchedCopyScales) {
    ASSERT_TRUE(Device().SetDisplayMode(32));
    const std::unique_ptr<RenderSurface> back = BackBuffer(kBlue);
    Bitmap quads(2, 2);
    quads.SetPixel(0, 0, kRed);
    quads.SetPixel(1, 0, kGreen);
    quads.SetPixel(0, 1, kWhite);
    quads.SetPixel(1, 1, kKeyColour);
    const std::unique_ptr<RenderSurface> picture = SurfaceOf(quads);

    ASSERT_EQ(Device().Blit(*back, {100, 100, 104, 104}, *picture, {0, 0, 2, 2}, BlitKey::None), BlitResult::Ok);
    const std::array<std::pair<PixelPoint, Rgb>, 6> expected{{{{100, 100}, kRed}, {{101, 101}, kRed},
                                                              {{102, 100}, kGreen}, {{103, 101}, kGreen},
                                                              {{101, 103}, kWhite}, {{104, 104}, kBlue}}};
    for (const auto& [point, colour] : expected) {
        EXPECT_EQ(Device().ReadPixel(*back, point.nX, point.nY), colour) << point.nX << "," << point.nY;
    }
    // One pixel over a whole rectangle, keyed: the virtual frames of the engine.
    ASSERT_EQ(Device().SetColorKey(*picture, 0xC8C8C8), BlitResult::Ok);
    // The red pixel stretched over x 200 to 202 and y 200 to 201 reaches the far corner at 202,
    // 201.
    Device().Blit(*back, {200, 200, 203, 202}, *picture, {0, 0, 1, 1}, BlitKey::SourceColorKey);
    EXPECT_EQ(Device().ReadPixel(*back, 202, 201), kRed);
    // Picture pixel 1, 1 has the key colour, so stretched and keyed it leaves the red in place.
    Device().Blit(*back, {200, 200, 203, 202}, *picture, {1, 1, 2, 2}, BlitKey::SourceColorKey);
    EXPECT_EQ(Device().ReadPixel(*back, 202, 201), kRed);
}

// Each pixel of the 4 x 4 picture tells where it came from.
Rgb Marked(int x, int y) { return {static_cast<uint8_t>(40 * x + 10), static_cast<uint8_t>(40 * y + 10), 77}; }

struct ClipCase {
    // Used as the instance name.
    const char* strName;
    PixelRect dst;
    PixelRect src;
    // The back-buffer pixel read after the copy.
    PixelPoint probe;
    // The picture pixel expected at probe; none: the back buffer is untouched there.
    std::optional<PixelPoint> from;
};

void PrintTo(const ClipCase& c, std::ostream* out) { *out << c.strName; }

class ClippedCopy : public GraphicsDeviceTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClippedCopy, DrawsOnlyWhatLiesInsideBothSurfaces) {
    const ClipCase& c = GetParam();
    ASSERT_TRUE(Device().SetDisplayMode(32));
    const std::unique_ptr<RenderSurface> back = BackBuffer(kBlue);
    Bitmap marked(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) marked.SetPixel(x, y, Marked(x, y));
    const std::unique_ptr<RenderSurface> picture = SurfaceOf(marked);
    EXPECT_EQ(Device().Blit(*back, c.dst, *picture, c.src, BlitKey::SourceColorKey), BlitResult::Ok);
    // When no picture pixel is expected, the blue fill shows.
    const Rgb expected = c.from ? Marked(c.from->nX, c.from->nY) : kBlue;
    EXPECT_EQ(Device().ReadPixel(*back, c.probe.nX, c.probe.nY), expected);
}

// Left maps back x 0 to picture x 2, since 0 minus -2 is 2; Right maps 799 to 1; Top maps y 0 to
// 3; Bottom maps 599 to 1; Corner maps 0, 0 to 3, 3. A source starting at x -2 is copied one to
// one, so back x 100 and 101 stay blue and 102 takes picture x 0. The stretched case doubles 4 x 4
// to 8 x 8, so back 1, 1, at offset 5, 1, takes picture 2, 0.
INSTANTIATE_TEST_SUITE_P(
    Edges, ClippedCopy,
    ::testing::Values(ClipCase{"Left", {-2, 10, 2, 14}, {0, 0, 4, 4}, {0, 11}, PixelPoint{2, 1}},
                    ClipCase{"Right", {798, 10, 802, 14}, {0, 0, 4, 4}, {799, 12}, PixelPoint{1, 2}},
                    ClipCase{"Top", {10, -3, 14, 1}, {0, 0, 4, 4}, {13, 0}, PixelPoint{3, 3}},
                    ClipCase{"Bottom", {10, 598, 14, 602}, {0, 0, 4, 4}, {10, 599}, PixelPoint{0, 1}},
                    ClipCase{"Corner", {-3, -3, 1, 1}, {0, 0, 4, 4}, {0, 0}, PixelPoint{3, 3}},
                    ClipCase{"WhollyOutside", {-10, -10, -6, -6}, {0, 0, 4, 4}, {0, 0}, std::nullopt},
                    ClipCase{"SourceLeftOfItsSurface", {100, 100, 104, 104}, {-2, 0, 2, 4}, {101, 100},
                             std::nullopt},
                    ClipCase{"SourceLeftShiftsTheRest", {100, 100, 104, 104}, {-2, 0, 2, 4}, {102, 100},
                             PixelPoint{0, 0}},
                    ClipCase{"SourceBelowItsSurface", {100, 100, 104, 104}, {0, 2, 4, 6}, {100, 102},
                             std::nullopt},
                    ClipCase{"StretchedAcrossTheLeftEdge", {-4, 0, 4, 8}, {0, 0, 4, 4}, {1, 1},
                             PixelPoint{2, 0}}),
    [](const ::testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.strName); });

// In turn: a destination of zero width, a source whose right edge lies left of its left, and the
// back buffer copied onto itself.
TEST_F(GraphicsDeviceTest, EmptyRectanglesAndSelfCopiesFail) {
    ASSERT_TRUE(Device().SetDisplayMode(32));
    const std::unique_ptr<RenderSurface> back = BackBuffer(kBlue);
    const std::unique_ptr<RenderSurface> picture = SurfaceOf(Row({kRed}));
    EXPECT_EQ(Device().Blit(*back, {5, 5, 5, 6}, *picture, {0, 0, 1, 1}, BlitKey::None), BlitResult::Failed);
    EXPECT_EQ(Device().Blit(*back, {5, 5, 6, 6}, *picture, {1, 0, 0, 1}, BlitKey::None), BlitResult::Failed);
    EXPECT_EQ(Device().Blit(*back, {0, 0, 1, 1}, *back, {5, 5, 6, 6}, BlitKey::None), BlitResult::Failed);
}

// A surface made of a bitmap draws as one filled from it, at either depth; writing to the surface
// (a copy onto it, a restore after a loss) never changes the bitmap, which other surfaces share.
TEST_F(GraphicsDeviceTest, ASurfaceOfABitmapDrawsItAndNeverWritesIt) {
    // The same checks run at both depths, with a fresh bitmap each pass.
    for (const int depth : {32, 16}) {
        ASSERT_TRUE(Device().SetDisplayMode(depth));
        const auto bitmap = std::make_shared<const Bitmap>(Row({kRed, kKeyColour, kBlue}));
        const std::unique_ptr<RenderSurface> back = BackBuffer(kWhite);
        // made shares the bitmap, while filled gets its pixels through Fill; both must draw the
        // same.
        const std::unique_ptr<RenderSurface> made = Device().CreateSurfaceOf(bitmap);
        const std::unique_ptr<RenderSurface> filled = SurfaceOf(*bitmap);
        ASSERT_TRUE(made && filled);
        const uint32_t key = depth == 32 ? 0xC8C8C8 : 0xCE59;
        ASSERT_EQ(Device().SetColorKey(*made, key), BlitResult::Ok);
        ASSERT_EQ(Device().SetColorKey(*filled, key), BlitResult::Ok);
        // From either source, the key-coloured middle pixel lets the white show through.
        for (RenderSurface* source : {made.get(), filled.get()}) {
            ASSERT_EQ(Device().Blit(*back, {0, 0, 3, 1}, *source, {0, 0, 3, 1}, BlitKey::SourceColorKey), BlitResult::Ok);
            EXPECT_EQ(Device().ReadPixel(*back, 0, 0), kRed) << depth;
            EXPECT_EQ(Device().ReadPixel(*back, 1, 0), kWhite) << depth;
            EXPECT_EQ(Device().ReadPixel(*back, 2, 0), kBlue) << depth;
        }

        const std::unique_ptr<RenderSurface> green = SurfaceOf(Row({kGreen}));
        // Writing onto made changes only that surface: x 0 turns green, x 2 stays blue, and the
        // bitmap keeps its red, as checked below.
        ASSERT_EQ(Device().Blit(*made, {0, 0, 1, 1}, *green, {0, 0, 1, 1}, BlitKey::None), BlitResult::Ok);
        EXPECT_EQ(Device().ReadPixel(*made, 0, 0), kGreen);
        EXPECT_EQ(Device().ReadPixel(*made, 2, 0), kBlue);
        const std::unique_ptr<RenderSurface> other = Device().CreateSurfaceOf(bitmap);
        ASSERT_NE(other, nullptr);
        // A restored surface comes back black rather than refilled from its bitmap; its owner has
        // to fill it again.
        Device().LoseSurface(*other);
        ASSERT_TRUE(Device().Restore(*other));
        EXPECT_EQ(Device().ReadPixel(*other, 0, 0), (Rgb{0, 0, 0}));
        ASSERT_EQ(Device().Fill(*other, *bitmap), BlitResult::Ok);
        EXPECT_EQ(Device().ReadPixel(*other, 0, 0), kRed);
        EXPECT_EQ(bitmap->PixelAt(0, 0), kRed) << depth;
        EXPECT_EQ(bitmap->PixelAt(1, 0), kKeyColour) << depth;
    }
}

// --- Lost surfaces ------------------------------------------------------------------------------

TEST_F(GraphicsDeviceTest, ALostSurfaceReportsLostUntilRestored) {
    ASSERT_TRUE(Device().SetDisplayMode(32));
    const std::unique_ptr<RenderSurface> back = BackBuffer(kBlue);
    const std::unique_ptr<RenderSurface> picture = SurfaceOf(Row({kRed}));
    ASSERT_EQ(Device().SetColorKey(*picture, 0xC8C8C8), BlitResult::Ok);

    // LoseSurface marks only this surface, so the back buffer still presents.
    Device().LoseSurface(*picture);
    EXPECT_TRUE(picture->IsLost());
    EXPECT_EQ(Device().Blit(*back, {0, 0, 1, 1}, *picture, {0, 0, 1, 1}, BlitKey::SourceColorKey),
              BlitResult::SurfaceLost);
    EXPECT_EQ(Device().Fill(*picture, Row({kGreen})), BlitResult::SurfaceLost);
    EXPECT_EQ(Device().Present(*back), BlitResult::Ok);  // the back buffer was not lost

    ASSERT_TRUE(Device().Restore(*picture));
    EXPECT_FALSE(picture->IsLost());
    EXPECT_EQ(Device().ReadPixel(*picture, 0, 0), (Rgb{0, 0, 0}));  // the owner fills it again
    // The colour key survives the loss and the restore.
    EXPECT_EQ(picture->ColorKey(), 0xC8C8C8u);
    ASSERT_EQ(Device().Fill(*picture, Row({kGreen})), BlitResult::Ok);
    EXPECT_EQ(Device().Blit(*back, {0, 0, 1, 1}, *picture, {0, 0, 1, 1}, BlitKey::SourceColorKey), BlitResult::Ok);
    EXPECT_EQ(Device().ReadPixel(*back, 0, 0), kGreen);
}

TEST_F(GraphicsDeviceTest, LosingAllSurfacesLosesTheBackBufferToo) {
    ASSERT_TRUE(Device().SetDisplayMode(32));
    const std::unique_ptr<RenderSurface> back = BackBuffer(kBlue);
    // Unlike LoseSurface, this takes the back buffer too, so Present fails until the back buffer
    // is restored.
    Device().LoseSurfaces();
    EXPECT_EQ(Device().Present(*back), BlitResult::SurfaceLost);
    ASSERT_TRUE(Device().Restore(*back));
    EXPECT_EQ(Device().Present(*back), BlitResult::Ok);
}

TEST_F(GraphicsDeviceTest, ASurfaceOutlivingItsDeviceIsLost) {
    ASSERT_TRUE(Device().SetDisplayMode(32));
    const std::unique_ptr<RenderSurface> picture = SurfaceOf(Row({kRed}));
    // Destroying the window takes the device with it, and the surface left over reports lost.
    m_ptrWindow.reset();
    EXPECT_TRUE(picture->IsLost());
}

// --- Presentation -------------------------------------------------------------------------------

TEST_F(GraphicsDeviceTest, PresentShowsTheBackBufferAndSavesItAsPng) {
    ASSERT_TRUE(Device().SetDisplayMode(32));
    // Before any Present, the presented frame reads black.
    EXPECT_EQ(Device().PresentedPixel(0, 0), (Rgb{0, 0, 0}));
    const std::unique_ptr<RenderSurface> back = BackBuffer(kBlue);
    const std::unique_ptr<RenderSurface> picture = SurfaceOf(Row({kRed}));
    // The red pixel goes in the last column and row, at 799, 599.
    Device().Blit(*back, {799, 599, 800, 600}, *picture, {0, 0, 1, 1}, BlitKey::None);
    ASSERT_EQ(Device().Present(*back), BlitResult::Ok);
    EXPECT_EQ(Device().PresentedPixel(0, 0), kBlue);
    EXPECT_EQ(Device().PresentedPixel(799, 599), kRed);
    // Outside the 800 x 600 frame, PresentedPixel's result tests false.
    EXPECT_FALSE(Device().PresentedPixel(800, 0));

    const std::filesystem::path png = std::filesystem::path(::testing::TempDir()) / "tovrik-frame.png";
    ASSERT_TRUE(Device().SavePresentedFrame(png.string()));
    std::ifstream in(png, std::ios::binary);
    // A PNG opens with an 8-byte signature whose second byte is 'P'. Next comes the IHDR chunk's
    // 4-byte length, then its type at bytes 12 to 15, then a 4-byte width and a 4-byte height; the
    // test reads the low two bytes of each.
    std::array<unsigned char, 24> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ(header[12], 'I');  // IHDR: width and height follow, big-endian
    EXPECT_EQ(header[18] << 8 | header[19], 800);
    EXPECT_EQ(header[22] << 8 | header[23], 600);
    std::filesystem::remove(png);
}

TEST_F(GraphicsDeviceTest, TheBitmapPathPresentsItsBitmap) {
    // PresentBitmap is called here with no display mode set.
    Bitmap back(800, 600);
    back.Fill(back.Bounds(), kGreen);
    back.SetPixel(5, 7, kRed);
    ASSERT_TRUE(Device().PresentBitmap(back));
    EXPECT_EQ(Device().PresentedPixel(5, 7), kRed);
    EXPECT_EQ(Device().PresentedPixel(6, 7), kGreen);
}

}  // namespace
}  // namespace tovrik::platform
