// Composing a frame only when it would differ from the one on the screen shows the same pictures
// as composing every tick: a headless playthrough of the laid-out game (the intro, the hall, the
// tool room, a patient's room, with the cursor moving) is played both ways and every presented
// frame compared, tick by tick.
#include "TempDirectory.h"
#include "core/GameEnded.h"
#include "logic/GameLifecycle.h"
#include "logic/GameLogicLayer.h"
#include "logic/GameWindowEvents.h"
#include "objects/FrameComposer.h"
#include "platform/GameWindow.h"
#include "platform/Platform.h"
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace tovrik::testing {
namespace {

constexpr int kTickMs = GameLogicLayer::kDrawIntervalMs;

struct Step {
    enum class Kind { Wait, Move, Click } kind;
    int nA = 0;
    int nB = 0;
};

Step Wait(int ms) { return {Step::Kind::Wait, ms, 0}; }
Step Move(int x, int y) { return {Step::Kind::Move, x, y}; }
Step Click(int x, int y) { return {Step::Kind::Click, x, y}; }

// Game pixels as the first-floor playthrough uses them.
const std::vector<Step> kPlaythrough{
    Wait(500),        Move(600, 400),   Click(686, 486), Wait(3000),     Move(300, 300),  Wait(300),
    Click(400, 330),  Wait(3000),       Click(170, 164), Wait(2500),     Click(330, 164), Click(250, 326),
    Wait(600),        Move(500, 250),   Wait(400),       Click(66, 66),  Wait(1500),      Click(100, 330),
    Wait(3000),       Click(265, 535),  Move(380, 370),  Wait(200),      Click(400, 376), Wait(2500),
    Move(120, 120),   Wait(50),         Move(140, 130),  Wait(50),       Move(160, 140),  Wait(100),
    Click(66, 66),    Wait(2000),
};

struct PlayedFrames {
    std::vector<size_t> hashes;
    uint64_t nComposed = 0;
};

size_t HashOf(const image::Bitmap& frame) {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(frame.Data()),
                                                          static_cast<size_t>(frame.Pitch()) * frame.Height()));
}

// Plays the steps on a fresh copy of the game and hashes the presented frame after every tick.
PlayedFrames Play(const std::vector<Step>& steps, bool composeEveryTick) {
    TempDirectory directory;
    std::filesystem::copy(TOVRIK_GAME_DIR "/Info", directory.Path() / "Info", std::filesystem::copy_options::recursive);
    const std::unique_ptr<platform::Platform> platform = platform::CreateHeadlessPlatform();
    platform::SetCurrentPlatform(platform.get());
    ResetGlobals().g_strGamePath = directory.Path().string();
    SetComposeEveryTick(composeEveryTick);
    ReadSettings();
    WriteSettings();
    std::unique_ptr<platform::GameWindow> window = platform->windows->CreateGameWindow({});
    GameWindowEvents events;
    window->SetListener(&events);
    window->Show();
    InitializeGame(window.get());
    const uint64_t composedBefore = ComposedFrameCount();
    PlayedFrames played;
    for (const Step& step : steps) {
        if (step.kind == Step::Kind::Move) events.OnMouseMove(step.nA, step.nB);
        if (step.kind == Step::Kind::Click) events.OnMouseDown(step.nA, step.nB, platform::MouseButton::Left);
        if (step.kind != Step::Kind::Wait) continue;
        for (int waited = 0; waited < step.nA; waited += kTickMs) {
            platform::AdvanceVirtualTime(*platform->virtualClock, *platform->timers, kTickMs);
            const std::optional<image::Bitmap> frame = window->Graphics().PresentedFrame();
            played.hashes.push_back(frame ? HashOf(*frame) : 0);
        }
    }
    played.nComposed = ComposedFrameCount() - composedBefore;
    try {
        ShutdownGame();
    } catch (const GameEnded&) {
    }
    window->SetListener(nullptr);
    window.reset();
    SetComposeEveryTick(false);
    ResetGlobals();
    platform::SetCurrentPlatform(nullptr);
    return played;
}

TEST(FrameEquality, ComposingOnlyOnChangeShowsEveryFrameAsComposingEveryTickDoes) {
    ASSERT_TRUE(std::filesystem::exists(TOVRIK_GAME_DIR "/Info/Floor1/Hall/hall.bmp"))
        << "the game's pictures were not generated";
    const PlayedFrames everyTick = Play(kPlaythrough, true);
    const PlayedFrames onChange = Play(kPlaythrough, false);
    ASSERT_EQ(everyTick.hashes.size(), onChange.hashes.size());
    for (size_t tick = 0; tick < everyTick.hashes.size(); ++tick) {
        ASSERT_EQ(everyTick.hashes[tick], onChange.hashes[tick]) << "the frames differ at tick " << tick;
    }
    // The frames moved on during the play, and fewer were composed when only changes are.
    std::vector<size_t> distinct = everyTick.hashes;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_GT(std::unique(distinct.begin(), distinct.end()) - distinct.begin(), 20);
    EXPECT_LT(onChange.nComposed, everyTick.nComposed);
}

}  // namespace
}  // namespace tovrik::testing
