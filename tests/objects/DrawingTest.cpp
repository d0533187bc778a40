// Drawing object trees and composing frames on both drawing paths, checked by the pixels the
// headless game window shows.
//
// The scene: a blue screen at (4, 4) whose picture is drawn at (0, 0); a child at (100, 50) with
// two frames, a red square and, 10 pixels on from the child's position, a green square whose
// top-left quarter is the transparent grey; a yellow grandchild at (60, 0). Children are placed by
// their own parent's position, so the child lands at (104, 54) and the grandchild at (160, 50).
#include "EngineFixture.h"
#include "graphics/GraphicsSetup.h"
#include "objects/FrameComposer.h"
#include "objects/ObjectBuilder.h"
#include "objects/PictureSurfaces.h"
#include "platform/GameWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tovrik {
namespace {

using image::Rgb;
using testing::AddFrame;
using testing::MakeObject;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kGrey{200, 200, 200};

enum class Path { Accelerated32, Accelerated16, Bitmap };

std::string PathName(const ::testing::TestParamInfo<Path>& info) {
    switch (info.param) {
        case Path::Accelerated32: return "Accelerated32";
        case Path::Accelerated16: return "Accelerated16";
        case Path::Bitmap: return "Bitmap";
    }
    return "";
}

image::Bitmap Solid(int width, int height, Rgb colour) {
    image::Bitmap bitmap(width, height);
    bitmap.Fill(bitmap.Bounds(), colour);
    return bitmap;
}

struct Probe {
    int x, y;
    Rgb colour;
};

struct Scene {
    std::shared_ptr<GameObject> screen, child, grandchild;
};

class DrawingTest : public testing::EngineFixture {
protected:
    // The window is headless, and the engine draws to whatever Globals().g_hWnd names. The 800 x
    // 600 back bitmap is used only on the bitmap path, and its pixels carry over from one Compose
    // call to the next.
    DrawingTest() : window(platform->windows->CreateGameWindow({})), back(800, 600) {
        Globals().g_hWnd = window.get();
    }

    // This must run before anything is composed. On an accelerated path the asserts check that
    // initialisation really turned DirectX on at the requested depth. Without them, a quiet
    // fallback would run the test on the wrong path.
    void UsePath(Path path) {
        m_path = path;
        GlobalVariables& globals = Globals();
        if (path == Path::Bitmap) {
            globals.g_bDirectX = false;
            globals.g_bFullScreen = false;
            InitBitmapDisplay(window.get());
        } else {
            globals.g_nColorDepth = path == Path::Accelerated16 ? 16 : 32;
            InitDirectDraw(window.get());
            ASSERT_TRUE(globals.g_bDirectX);
            ASSERT_EQ(Device().DisplayDepth(), globals.g_nColorDepth);
        }
    }
    bool Accelerated() const { return m_path != Path::Bitmap; }
    platform::GraphicsDevice& Device() { return window->Graphics(); }

    // Gives the object the picture as loading does on the path in force.
    void Picture(GameObject& object, image::Bitmap bitmap) {
        // One bitmap is shared between m_hPictureBitmap and the path's own copy: a surface when
        // accelerated, PictureHandle on the bitmap path. The name only has to be one that draws;
        // the invisibility cases show that "Nothing" or an empty name stops the picture being
        // drawn.
        auto shared = std::make_shared<image::Bitmap>(std::move(bitmap));
        object.PictureName = "\\pictures\\test.bmp";
        object.m_hPictureBitmap = shared;
        if (Accelerated()) {
            object.m_ptrPictureDD = MakePictureSurface(*shared, true);
            ASSERT_NE(object.m_ptrPictureDD, nullptr);
        } else {
            object.PictureHandle = shared;
        }
    }

    // A blue 800 x 600 screen at (x, y) whose one frame is drawn at (0, 0).
    std::shared_ptr<GameObject> MakeScreen(int16_t x = 0, int16_t y = 0) {
        auto screen = MakeObject("screen", "screen");
        screen->xpos = x;
        screen->ypos = y;
        Picture(*screen, Solid(800, 600, kBlue));
        AddFrame(*screen, "full", 0, 0, 800, 600, 0, 0);
        screen->SetCurrentFrames({"full"});
        return screen;
    }

    // An object with one frame of its whole picture, drawn at its position.
    std::shared_ptr<GameObject> MakeSprite(const std::string& name, int16_t x, int16_t y, image::Bitmap picture) {
        auto sprite = MakeObject(name);
        sprite->xpos = x;
        sprite->ypos = y;
        // The width and height are read here, before the picture is moved into the object two
        // lines below. Swapping the two steps would read a moved-from bitmap.
        AddFrame(*sprite, "whole", 0, 0, picture.Width(), picture.Height());
        sprite->SetCurrentFrames({"whole"});
        Picture(*sprite, std::move(picture));
        return sprite;
    }

    Scene MakeScene() {
        // The screen sits at (4, 4), so the child's red frame starts at (104, 54) and covers x 104
        // to 123. The grandchild at (60, 0) from the child's (100, 50) gives (160, 50) to (169,
        // 59).
        Scene scene{MakeScreen(4, 4), MakeObject("child"), MakeSprite("grandchild", 60, 0, Solid(10, 10, kYellow))};
        GameObject& child = *scene.child;
        child.xpos = 100;
        child.ypos = 50;
        image::Bitmap picture(40, 20);
        picture.Fill({0, 0, 20, 20}, kRed);
        picture.Fill({20, 0, 40, 20}, kGreen);
        // Grey is filled after green so that it overwrites the top-left quarter of the green half.
        // This is the part later seen as the keyed corner.
        picture.Fill({20, 0, 30, 10}, kGrey);
        Picture(child, std::move(picture));
        AddFrame(child, "red", 0, 0, 20, 20);
        AddFrame(child, "green", 20, 0, 20, 20, -10, -1);
        // Frames are drawn in this order, so green goes over red. Green starts 10 pixels after the
        // child's x, so x 114 to 123 is where the grey corner lies over red.
        child.SetCurrentFrames({"red", "green"});
        scene.screen->AddChildObject(scene.child);
        scene.child->AddChildObject(scene.grandchild);
        return scene;
    }

    // Compose returns the composer's answer. The tests below see false when there is no screen or
    // when the back buffer was lost.
    bool Compose(GameObject* screen, GameObject* tools = nullptr, std::string_view toolsState = "",
                 GameObject* cursors = nullptr) {
        const FrameLayers layers{screen, tools, toolsState, cursors};
        return Accelerated() ? ComposeFrameAccelerated(layers) : ComposeFrameBitmap(layers, back);
    }

    // A probe that finds no presented pixel stops the remaining probes through ASSERT. The message
    // prints the colour actually shown.
    void ExpectShown(const std::vector<Probe>& probes) {
        for (const Probe& probe : probes) {
            const std::optional<Rgb> shown = Device().PresentedPixel(probe.x, probe.y);
            ASSERT_TRUE(shown.has_value());
            EXPECT_EQ(*shown, probe.colour) << "at (" << probe.x << ", " << probe.y << "): "
                                            << int(shown->nRed) << "," << int(shown->nGreen) << ","
                                            << int(shown->nBlue);
        }
    }

    std::unique_ptr<platform::GameWindow> window;
    image::Bitmap back;
    // The default is only a starting value; the display is set up by UsePath, not by this field.
    Path m_path = Path::Accelerated32;
};

class DrawingOnEachPath : public DrawingTest, public ::testing::WithParamInterface<Path> {
protected:
    // GetParam is available in the constructor, so each test starts with its display already set
    // up for its path.
    DrawingOnEachPath() { UsePath(GetParam()); }
};

TEST_P(DrawingOnEachPath, TreeIsDrawnFramesInOrderChildrenByTheirParentsPosition) {
    const Scene scene = MakeScene();
    ASSERT_TRUE(Compose(scene.screen.get()));
    // The green frame's grey corner shows the red frame behind it, except on the opaque bitmap path.
    const Rgb keyedCorner = Accelerated() ? kRed : kGrey;
    ExpectShown({
        {0, 0, kBlue},
        {103, 58, kBlue},
        {104, 54, kRed},
        {113, 73, kRed},
        {118, 58, keyedCorner},
        {123, 63, keyedCorner},
        {118, 70, kGreen},
        {133, 54, kGreen},
        {134, 60, kBlue},
        {160, 50, kYellow},
        {169, 59, kYellow},
        // Where the grandchild would be if the screen's position were added as well.
        {172, 62, kBlue},
    });
}

TEST_P(DrawingOnEachPath, InvisibleObjectsHideTheirSubtreeAndPicturelessOnesStillDrawTheirChildren) {
    struct Case {
        const char* what;
        void (*change)(Scene&);
        std::vector<Probe> probes;
    };
    // Each case changes a fresh scene. The probe (108, 58) lies in the red frame, (130, 70) in the
    // green frame and (165, 55) in the grandchild.
    const Case cases[] = {
        {"invisible child", [](Scene& s) { s.child->Visible = false; }, {{108, 58, kBlue}, {165, 55, kBlue}}},
        {"invisible grandchild", [](Scene& s) { s.grandchild->Visible = false; },
         {{108, 58, kRed}, {165, 55, kBlue}}},
        {"child without picture", [](Scene& s) { s.child->PictureName = "Nothing"; },
         {{108, 58, kBlue}, {130, 70, kBlue}, {165, 55, kYellow}}},
        {"child with an empty picture name", [](Scene& s) { s.child->PictureName.clear(); },
         {{108, 58, kBlue}, {165, 55, kYellow}}},
        // Nothing is drawn at all, so the untouched back buffer is shown.
        {"invisible screen", [](Scene& s) { s.screen->Visible = false; }, {{0, 0, kBlack}, {165, 55, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene = MakeScene();
        c.change(scene);
        // The back buffer keeps whatever a frame does not cover, so it is blackened first.
        // Otherwise the previous case's scene would show wherever this case draws nothing.
        if (Accelerated()) {
            ASSERT_EQ(Device().Fill(*Globals().g_ptrBackBuffer, Solid(800, 600, kBlack)), platform::BlitResult::Ok);
        } else {
            back.Fill(back.Bounds(), kBlack);
        }
        ASSERT_TRUE(Compose(scene.screen.get()));
        ExpectShown(c.probes);
    }
}

// The frame's source rectangle, 5 to 15, is all green. So the accelerated path showing magenta
// proves it fills with pixel (0, 0). The blue at (210, 210) shows the fill stays within the
// frame's 10 x 10.
TEST_P(DrawingOnEachPath, VirtualFrameStretchesThePicturesTopLeftPixelOnlyOnTheAcceleratedPath) {
    struct Case {
        Rgb topLeft;
        Rgb acceleratedShows;
    };
    // A transparent top-left pixel draws nothing: the screen shows through.
    for (const Case& c : {Case{kMagenta, kMagenta}, Case{kGrey, kBlue}}) {
        auto screen = MakeScreen();
        image::Bitmap picture = Solid(20, 20, kGreen);
        picture.SetPixel(0, 0, c.topLeft);
        auto sprite = MakeObject("sprite");
        Picture(*sprite, std::move(picture));
        // AddFrame returns the stored frame, so IsVirt is set on the frame the object will draw.
        AddFrame(*sprite, "virtual", 5, 5, 10, 10, 200, 200).IsVirt = true;
        sprite->SetCurrentFrames({"virtual"});
        screen->AddChildObject(sprite);

        ASSERT_TRUE(Compose(screen.get()));
        const Rgb expected = Accelerated() ? c.acceleratedShows : kGreen;
        ExpectShown({{200, 200, expected}, {209, 209, expected}, {210, 210, kBlue}});
    }
}

TEST_P(DrawingOnEachPath, ToolBarIsDrawnWhenOnAndCursorsCoverEverything) {
    auto screen = MakeScreen();
    auto tools = MakeSprite("toolbar", 0, 500, Solid(800, 100, kRed));
    auto cursors = MakeObject("cursors", "screen");
    cursors->PictureName = "nothing";
    cursors->AddChildObject(MakeSprite("cursor", 100, 550, Solid(10, 10, kYellow)));
    struct Case {
        const char* state;
        bool drawn;
    };
    // "ON" draws but "on " does not, so case is ignored and trailing space is not. The full-screen
    // blue redraw on each pass covers the previous pass's tool bar.
    for (const Case& c : {Case{"on", true}, Case{"ON", true}, Case{"off", false}, Case{"on ", false}}) {
        SCOPED_TRACE(c.state);
        // The cursor at (100, 550) lies inside the tool bar's area, and it shows yellow whether or
        // not the bar is drawn.
        ASSERT_TRUE(Compose(screen.get(), tools.get(), c.state, cursors.get()));
        ExpectShown({{50, 50, kBlue}, {50, 550, c.drawn ? kRed : kBlue}, {105, 555, kYellow}});
    }
    // A tool bar that is on but missing is simply left out.
    ASSERT_TRUE(Compose(screen.get(), nullptr, "on", cursors.get()));
    ExpectShown({{50, 550, kBlue}, {105, 555, kYellow}});
}

TEST_P(DrawingOnEachPath, WithoutACurrentScreenNoFrameIsComposed) {
    auto cursors = MakeSprite("cursor", 100, 100, Solid(10, 10, kYellow));
    // With no screen, even the cursors are not drawn. The presented buffer keeps its initial
    // black.
    EXPECT_FALSE(Compose(nullptr, nullptr, "on", cursors.get()));
    ExpectShown({{105, 105, kBlack}});
}

TEST_P(DrawingOnEachPath, BackBufferKeepsWhatTheNextFrameDoesNotCover) {
    const Scene scene = MakeScene();
    ASSERT_TRUE(Compose(scene.screen.get()));
    // The hidden screen draws nothing, yet Compose still succeeds. Every pixel of the first frame
    // stays in place, including the red under the grey corner.
    scene.screen->Visible = false;
    ASSERT_TRUE(Compose(scene.screen.get()));
    ExpectShown({{0, 0, kBlue}, {108, 58, kRed}, {165, 55, kYellow}});
}

INSTANTIATE_TEST_SUITE_P(Paths, DrawingOnEachPath,
                         ::testing::Values(Path::Accelerated32, Path::Accelerated16, Path::Bitmap), PathName);

// The picture is 30 x 30 pixels, each of its own colour, so a shown pixel tells its source.
class Clipping : public DrawingTest, public ::testing::WithParamInterface<Path> {
protected:
    Clipping() { UsePath(GetParam()); }
    // The largest coordinate is 29, giving 29 * 8 = 232, which fits in uint8_t. So every pixel has
    // a distinct colour, for example (10, 0) gives {80, 0, 128}.
    static Rgb SourceColour(int x, int y) { return {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 128}; }
    static image::Bitmap Gradient() {
        image::Bitmap bitmap(30, 30);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) bitmap.SetPixel(x, y, SourceColour(x, y));
        }
        return bitmap;
    }
};

TEST_P(Clipping, FramesAcrossTheScreenEdgesShowTheMatchingPartOfThePicture) {
    struct Case {
        int16_t x, y;
        std::vector<Probe> probes;
    };
    // A sprite at (-10, 5) covers screen columns 0 to 19, showing source columns 10 to 29. So (19,
    // 34) shows source (29, 29) and (20, 5) is screen blue. At x 780, columns 780 to 799 show
    // source 0 to 19.
    const Case cases[] = {
        // 10 pixels beyond the left edge: drawn from the 11th column on.
        {-10, 5, {{0, 5, SourceColour(10, 0)}, {19, 34, SourceColour(29, 29)}, {20, 5, kBlue}}},
        {5, -10, {{5, 0, SourceColour(0, 10)}, {34, 19, SourceColour(29, 29)}, {5, 20, kBlue}}},
        {780, 200, {{780, 200, SourceColour(0, 0)}, {799, 229, SourceColour(19, 29)}}},
        {200, 590, {{200, 590, SourceColour(0, 0)}, {229, 599, SourceColour(29, 9)}}},
        {-15, -15, {{0, 0, SourceColour(15, 15)}}},
        {785, 585, {{799, 599, SourceColour(14, 14)}}},
        // Wholly outside: nothing.
        {-30, 5, {{0, 5, kBlue}}},
        {800, 5, {{799, 5, kBlue}}},
        {5, 600, {{5, 599, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at (" << c.x << ", " << c.y << ")");
        auto screen = MakeScreen();
        screen->AddChildObject(MakeSprite("edge", c.x, c.y, Gradient()));
        ASSERT_TRUE(Compose(screen.get()));
        ExpectShown(c.probes);
    }
}

// Only one accelerated depth is checked here.
INSTANTIATE_TEST_SUITE_P(Paths, Clipping, ::testing::Values(Path::Accelerated32, Path::Bitmap), PathName);

class LostSurfaces : public DrawingTest {
protected:
    // Lost surfaces exist only on an accelerated path.
    LostSurfaces() { UsePath(Path::Accelerated32); }
};

TEST_F(LostSurfaces, LostPictureSkipsThatFrameOnceAndIsReloaded) {
    const Scene scene = MakeScene();
    ASSERT_TRUE(Compose(scene.screen.get()));
    // After the loss, (118, 58) is blue rather than red. The red frame behind the grey corner was
    // skipped, and the keyed grey lets the screen show through.
    Device().LoseSurface(*scene.child->m_ptrPictureDD);

    ASSERT_TRUE(Compose(scene.screen.get()));
    EXPECT_FALSE(scene.child->m_ptrPictureDD->IsLost());
    // The red frame found the surface lost; the green one after it drew from the reloaded picture.
    ExpectShown({{108, 58, kBlue}, {118, 58, kBlue}, {118, 70, kGreen}, {165, 55, kYellow}});

    // From the third frame on, the reloaded picture serves both frames again.
    ASSERT_TRUE(Compose(scene.screen.get()));
    ExpectShown({{108, 58, kRed}, {118, 58, kRed}, {118, 70, kGreen}});
}

TEST_F(LostSurfaces, LostBackBufferLosesOneFrameOnly) {
    const Scene scene = MakeScene();
    ASSERT_TRUE(Compose(scene.screen.get()));
    scene.child->xpos = 300;
    // Moving the child before the loss shows which frame is presented. The failed compose leaves
    // the old frame in view, with red still at (108, 58).
    Device().LoseSurface(*Globals().g_ptrBackBuffer);

    EXPECT_FALSE(Compose(scene.screen.get()));
    // The failed Compose restores the back buffer, so the next call succeeds without any help from
    // the test.
    EXPECT_FALSE(Globals().g_ptrBackBuffer->IsLost());
    ExpectShown({{108, 58, kRed}, {308, 58, kBlue}});

    ASSERT_TRUE(Compose(scene.screen.get()));
    ExpectShown({{108, 58, kBlue}, {308, 58, kRed}});
}

TEST_F(LostSurfaces, DeviceResetLosesOneFrameAndThenDrawsEverythingAgain) {
    const Scene scene = MakeScene();
    ASSERT_TRUE(Compose(scene.screen.get()));
    // Every surface is lost at once, the back buffer and the pictures alike. A single false frame
    // is followed by a complete one.
    Device().LoseSurfaces();

    EXPECT_FALSE(Compose(scene.screen.get()));
    ASSERT_TRUE(Compose(scene.screen.get()));
    ExpectShown({{0, 0, kBlue}, {108, 58, kRed}, {118, 58, kRed}, {118, 70, kGreen}, {165, 55, kYellow}});
}

}  // namespace
}  // namespace tovrik
