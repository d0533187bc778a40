/*
 * Runs a game for the benchmark and records the files and time it spends loading pictures and
 * sounds. The constructor builds a headless or desktop platform, swaps in recorders for its
 * picture loader and, headless only, its sound decoder, then makes that platform current. Start
 * opens the window and initializes the game, and the other methods drive it through the global
 * game logic layer. Wait moves virtual time when headless, or real time while pumping events,
 * timers and media on video. The free functions walk the objects drawn in the current frame to
 * list their picture files and count the pixels they cover.
 */
#include "BenchGame.h"

#include "audio/MediaSystem.h"
#include "core/GameArea.h"
#include "core/GameEnded.h"
#include "core/Text.h"
#include "logic/GameLifecycle.h"
#include "objects/AnimationFrame.h"
#include "objects/FramePosition.h"
#include "objects/GameObject.h"
#include "platform/shared/FfmpegSoundDecoder.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

namespace tovrik::bench {
namespace {

// The step between screen checks in WaitForScreenChange.
constexpr int kStepMs = 10;

// An empty name, or "nothing" in any letter case, means the object has no picture.
bool HasPicture(const GameObject& object) {
    return !object.PictureName.empty() && !EqualsNoCase(object.PictureName, "nothing");
}

// Calls visit(object, offsetX, offsetY) for every object that the drawing visits, as it visits them.
template <typename Visit>
void WalkDrawn(const GameObject& object, int offsetX, int offsetY, const Visit& visit) {
    if (!object.Visible) return;
    visit(object, offsetX, offsetY);
    for (const auto& entry : object.Children) {
        // A child is offset by its direct parent's xpos and ypos only, not by the parent's own
        // offset, so a grandchild gets its parent's position rather than the sum along the chain.
        if (entry.value) WalkDrawn(*entry.value, object.xpos, object.ypos, visit);
    }
}

// Visits the current screen, then the tools screen only while its state is "on" in any case, then
// the cursors screen, each from offset 0,0. Absent screens are skipped.
template <typename Visit>
void WalkFrame(const GameLogicLayer& layer, const Visit& visit) {
    if (layer.CurrentScreen()) WalkDrawn(*layer.CurrentScreen(), 0, 0, visit);
    if (layer.ToolsScreen() && EqualsNoCase(layer.ToolsState(), "on")) WalkDrawn(*layer.ToolsScreen(), 0, 0, visit);
    if (layer.CursorsScreen()) WalkDrawn(*layer.CursorsScreen(), 0, 0, visit);
}

}  // namespace

double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A sound stream that adds the time its decoding takes to its recorder's.
class RecordingSoundDecoder::TimedStream final : public audio::SoundStream {
public:
    // The stream keeps a reference to its recorder's total, so the recorder must outlive every
    // stream it returns.
    TimedStream(std::unique_ptr<audio::SoundStream> inner, double& decodeMs)
        : m_ptrInner(std::move(inner)), m_fDecodeMs(decodeMs) {}
    bool DecodeMore(std::vector<int16_t>& samples, int64_t frames) override {
        const double start = NowMs();
        const bool more = m_ptrInner->DecodeMore(samples, frames);
        // The time is added even when the inner stream reports no more data.
        m_fDecodeMs += NowMs() - start;
        return more;
    }
    int64_t ExpectedFrames() const override { return m_ptrInner->ExpectedFrames(); }
    const std::string& Error() const override { return m_ptrInner->Error(); }

private:
    std::unique_ptr<audio::SoundStream> m_ptrInner;
    double& m_fDecodeMs;
};

std::unique_ptr<audio::SoundStream> RecordingSoundDecoder::Open(const std::string& path, std::string& errorText) {
    // The path is recorded before opening, so failed opens are listed and their time is still
    // counted.
    m_opened.push_back(path);
    const double start = NowMs();
    std::unique_ptr<audio::SoundStream> stream = m_ptrInner->Open(path, errorText);
    m_fDecodeMs += NowMs() - start;
    if (!stream) return nullptr;
    return std::make_unique<TimedStream>(std::move(stream), m_fDecodeMs);
}

BenchGame::BenchGame(const std::filesystem::path& gameDirectory, bool video) : m_bVideo(video) {
    Globals().g_strGamePath = gameDirectory.string();
    m_ptrPlatform = video ? platform::CreateDesktopPlatform() : platform::CreateHeadlessPlatform();
    // The recorder takes ownership of the platform's own picture files as its inner loader and
    // replaces them.
    auto recorder = std::make_unique<RecordingPictureFiles>(std::move(m_ptrPlatform->pictures));
    m_ptrPictures = recorder.get();
    m_ptrPlatform->pictures = std::move(recorder);
    if (!video) {
        // The headless media system, as the platform makes it, with the decoder recording.
        auto sounds = std::make_unique<RecordingSoundDecoder>(std::make_unique<platform::FfmpegSoundDecoder>());
        m_ptrSounds = sounds.get();
        // On video no sound recorder is made, so m_ptrSounds stays null.
        m_ptrPlatform->media = std::make_unique<audio::MediaSystem>(*m_ptrPlatform->clock, std::move(sounds), nullptr);
    }
    // The platform is made current last, so anything reading it sees the recorders.
    platform::SetCurrentPlatform(m_ptrPlatform.get());
}

BenchGame::~BenchGame() {
    // Shutdown runs only if the game started, and a GameEnded it throws is swallowed so the
    // teardown can finish.
    if (Globals().g_ptrGameLogicLayer) {
        try {
            ShutdownGame();
        } catch (const GameEnded&) {
        }
    }
    // The listener is detached before the window goes, so no event reaches m_events during
    // teardown.
    if (m_ptrWindow) m_ptrWindow->SetListener(nullptr);
    m_ptrWindow.reset();
    platform::SetCurrentPlatform(nullptr);
}

bool BenchGame::Start() {
    // Settings are read and written back before the window is made.
    ReadSettings();
    WriteSettings();
    platform::GameWindowOptions options;
    options.strCaption = "tovrik-bench";
    options.bFullScreen = false;
    m_ptrWindow = m_ptrPlatform->windows->CreateGameWindow(options);
    if (!m_ptrWindow) {
        fmt::print(stderr, "bench: no game window\n");
        return false;
    }
    m_ptrWindow->SetListener(&m_events);
    m_ptrWindow->Show();
    InitializeGame(m_ptrWindow.get());
    if (!Globals().g_ptrGameLogicLayer) {
        fmt::print(stderr, "bench: the game did not start\n");
        return false;
    }
    return true;
}

// This dereferences the global without a check, so it is only valid between a successful Start and
// shutdown.
GameLogicLayer& BenchGame::Layer() const { return *Globals().g_ptrGameLogicLayer; }

std::string BenchGame::CurrentScreenName() const {
    const auto& screen = Layer().CurrentScreen();
    return screen ? screen->ObjectName : std::string();
}

void BenchGame::Wait(int ms) {
    platform::Platform& p = *m_ptrPlatform;
    if (!m_bVideo) {
        p.windows->DispatchPending();
        platform::AdvanceVirtualTime(*p.virtualClock, *p.timers, ms);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The loop body runs at least once, even when ms is 0, sleeping 1 ms per pass.
    do {
        p.windows->DispatchPending();
        p.timers->FireDue();
        p.media->Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < until);
}

void BenchGame::Click(int x, int y) {
    m_ptrPlatform->windows->Post(*m_ptrWindow, platform::WindowEvent::MouseMove(x, y));
    m_ptrPlatform->windows->Post(*m_ptrWindow, platform::WindowEvent::MouseDown(x, y));
    m_ptrPlatform->windows->DispatchPending();
}

// With ms 25, the screen is checked after 0, 10 and 20 ms of 10 ms waits, then once more after 30
// ms.
bool BenchGame::WaitForScreenChange(const std::string& from, int ms) {
    for (int waited = 0; waited < ms; waited += kStepMs) {
        if (CurrentScreenName() != from) return true;
        Wait(kStepMs);
    }
    return CurrentScreenName() != from;
}

void BenchGame::DrawTick() { Layer().draw(); }

void BenchGame::RunEventLoop(int ms) {
    platform::Platform& p = *m_ptrPlatform;
    platform::WindowSystem& windows = *p.windows;
    // A one-shot timer kills itself and asks the loop to quit after ms. It is killed again
    // afterwards in case the loop ended another way.
    const platform::TimerId stop = p.timers->StartTimer(ms, [&](platform::TimerId id) {
        p.timers->KillTimer(id);
        windows.RequestQuit();
    });
    windows.RunEventLoop(*p.timers, [&] { p.media->Service(); });
    p.timers->KillTimer(stop);
}

std::vector<std::string> DrawnPictureFiles(const GameLogicLayer& layer) {
    // The set drops duplicates and sorts the paths. Names the game directory cannot find are left
    // out.
    std::set<std::string> files;
    const GameDirectory directory = CurrentGameDirectory();
    WalkFrame(layer, [&](const GameObject& object, int, int) {
        if (!HasPicture(object) || object.m_colCurrFrames.empty()) return;
        if (const auto file = directory.FindExisting(object.PictureName)) files.insert(*file);
    });
    return {files.begin(), files.end()};
}

long DrawnPixelCount(const GameLogicLayer& layer) {
    long pixels = 0;
    WalkFrame(layer, [&](const GameObject& object, int offsetX, int offsetY) {
        if (!HasPicture(object)) return;
        for (const auto& frame : object.m_colCurrFrames) {
            if (!frame) continue;
            const int left = ResolveFramePosition(object.xpos, frame->ScreenX) + offsetX;
            const int top = ResolveFramePosition(object.ypos, frame->ScreenY) + offsetY;
            // The frame is clipped to the screen. For example, left -50 with width 100 gives
            // min(50, 800) - 0 = 50. Overlapping copies are each counted.
            const int width = std::min(left + frame->width, int{kGameWidth}) - std::max(left, 0);
            const int height = std::min(top + frame->height, int{kGameHeight}) - std::max(top, 0);
            if (width > 0 && height > 0) pixels += static_cast<long>(width) * height;
        }
    });
    return pixels;
}

}  // namespace tovrik::bench
