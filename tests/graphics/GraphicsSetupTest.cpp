// The graphics set-up on the headless game window: which path and depth a display gives, the
// transparent key of its format, and the two messages of the fall-backs.
#include "EngineFixture.h"
#include "core/GameEnded.h"
#include "graphics/GraphicsSetup.h"
#include "platform/GameWindow.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace tovrik {
namespace {

// The whole warning is compared, so any change to its wording must be made here too.
const std::string kFallBackWarning =
    "Warning: Could not initialize DirectX. Trying to initialize in normal window mode. Contact "
    "help@tovrik.invalid if it does not work properly.";
// This message is always followed by GameEnded, as the two failure tests below expect.
const std::string kNoGraphics = "Could not initialize graphics. E-mail help@tovrik.invalid for help.";

// Each test gets its own headless window, and g_hWnd points at it. The window is owned by the
// fixture and lives for the whole test, so the raw pointer in the globals stays valid.
class GraphicsSetupTest : public testing::EngineFixture {
protected:
    GraphicsSetupTest() : window(platform->windows->CreateGameWindow({})) {
        Globals().g_hWnd = window.get();
    }
    platform::GraphicsDevice& Device() { return window->Graphics(); }
    // Gathers the texts in the order shown, so tests compare whole sequences. As a side check,
    // every box must carry the title "Tovrik".
    std::vector<std::string> ShownTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : messageBoxes->shown) {
            EXPECT_EQ(shown.title, "Tovrik");
            texts.push_back(shown.text);
        }
        return texts;
    }

    std::unique_ptr<platform::GameWindow> window;
};

TEST_F(GraphicsSetupTest, PathDepthAndKeyFollowWhatTheDisplayAccepts) {
    struct Case {
        int16_t configuredDepth;
        std::set<int> refused;
        bool directX;
        int depth;
        std::optional<int32_t> key;  // only the accelerated path sets one
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {32, {}, true, 32, 0xC8C8C8, {}},
        {32, {32}, true, 16, 0xCE59, {}},
        // 16 bits are never retried at 32 on the accelerated path; the bitmap path starts at 32.
        {16, {}, true, 16, 0xCE59, {}},
        {16, {16}, false, 32, std::nullopt, {kFallBackWarning}},
    };
    // Each case resets the globals and then sets g_hWnd again, because the reset loses it. It
    // clears the message log and gives the display back before refusing depths, so the previous
    // case's mode and boxes do not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.configuredDepth) + " bits, " + ::testing::PrintToString(c.refused));
        GlobalVariables& globals = ResetGlobals();
        globals.g_hWnd = window.get();
        globals.g_nColorDepth = c.configuredDepth;
        messageBoxes->shown.clear();
        Device().RestoreDisplayMode();
        Device().RefuseDisplayDepths(c.refused);

        InitDirectDraw(window.get());

        EXPECT_EQ(globals.g_bDirectX, c.directX);
        EXPECT_EQ(globals.g_bFullScreen, c.directX);
        EXPECT_EQ(Device().DisplayDepth(), c.depth);
        // The configured depth is never overwritten by the one obtained: in the second case 32 is
        // asked for, 16 is taken, and g_nColorDepth still reads 32.
        EXPECT_EQ(globals.g_nColorDepth, c.configuredDepth);
        EXPECT_EQ(ShownTexts(), c.messages);
        // Only the accelerated path makes an 800 x 600 back buffer and sets a key. The bitmap path
        // leaves the buffer null.
        if (c.key) {
            ASSERT_NE(globals.g_ptrBackBuffer, nullptr);
            EXPECT_EQ(globals.g_ptrBackBuffer->Width(), 800);
            EXPECT_EQ(globals.g_ptrBackBuffer->Height(), 600);
            EXPECT_EQ(globals.g_nTransparentKey, *c.key);
        } else {
            EXPECT_EQ(globals.g_ptrBackBuffer, nullptr);
        }
    }
}

// With both depths refused, the accelerated path fails and the bitmap path fails too. That gives
// the warning, then the no-graphics message, then GameEnded with exit code 1.
TEST_F(GraphicsSetupTest, NoDepthAtAllWarnsTwiceAndEndsTheGame) {
    Device().RefuseDisplayDepths({16, 32});
    try {
        InitDirectDraw(window.get());
        // This is reached only if InitDirectDraw returns instead of throwing.
        FAIL() << "the set-up went on without a display mode";
    } catch (const GameEnded& ended) {
        EXPECT_EQ(ended.nExitCode, 1);
    }
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{kFallBackWarning, kNoGraphics}));
    EXPECT_FALSE(Globals().g_bDirectX);
}

// A null window takes the same two-message route as a display with no depth.
TEST_F(GraphicsSetupTest, NoWindowFallsBackAndEnds) {
    EXPECT_THROW(InitDirectDraw(nullptr), GameEnded);
    EXPECT_EQ(ShownTexts(), (std::vector<std::string>{kFallBackWarning, kNoGraphics}));
}

// The bitmap path tries 32 first and takes 16 without any message. Giving the display back leaves
// the device at depth 0.
TEST_F(GraphicsSetupTest, BitmapDisplayTakesSixteenBitsWhenThirtyTwoAreRefusedAndGivesTheDisplayBack) {
    Device().RefuseDisplayDepths({32});
    InitBitmapDisplay(window.get());
    EXPECT_EQ(Device().DisplayDepth(), 16);
    EXPECT_TRUE(messageBoxes->shown.empty());

    RestoreDisplayMode(window.get());
    EXPECT_EQ(Device().DisplayDepth(), 0);
}

}  // namespace
}  // namespace tovrik
