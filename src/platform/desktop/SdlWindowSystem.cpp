#include "platform/desktop/SdlWindowSystem.h"

#include "core/Diagnostics.h"
#include "platform/desktop/SdlDialogWindow.h"
#include "platform/desktop/SdlGameWindow.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

namespace tovrik::platform {
namespace {

// The window an SDL event belongs to, if any.
std::optional<uint32_t> EventWindowId(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT: return event.window.windowID;
        case SDL_MOUSEMOTION: return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return event.button.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return event.key.windowID;
        case SDL_TEXTINPUT: return event.text.windowID;
        default: return std::nullopt;
    }
}

}  // namespace

SdlWindowSystem::SdlWindowSystem() {
    // A click that brings a window to the front is a click too: small children do not click twice.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The full-screen game stays on screen while another program has the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Closing the last window is the game's own affair (its close event), not a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Dialogs draw through their window surfaces. An accelerated window surface makes SDL recreate
    // the window for its renderer, which throws away a shaped window's shape: keep them plain.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Asked before this process starts its own video, so the child starts from a clean slate.
    const char* renderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (renderer == nullptr || *renderer == '\0') m_ptrGlProbe = std::make_unique<OpenGlProbe>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        diag::Warn("video: cannot start the video system: {}", SDL_GetError());
        return;
    }
    m_bVideoReady = true;
}

SdlWindowSystem::~SdlWindowSystem() {
    if (m_bVideoReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::optional<std::string> SdlWindowSystem::OpenGlDriver() {
    // Loading a driver from a cold disk can take a second or two; the launch windows usually give
    // the child far longer than that.
    constexpr auto kLongestWait = std::chrono::seconds(3);
    if (!m_ptrGlProbe) return m_glDriver;
    m_glDriver = m_ptrGlProbe->DriverName(kLongestWait);
    m_ptrGlProbe.reset();
    if (!m_glDriver) diag::Warn("video: no answer about the OpenGL driver within 3 s: the renderer is chosen without it");
    return m_glDriver;
}

std::unique_ptr<GameWindow> SdlWindowSystem::CreateGameWindow(const GameWindowOptions& options) {
    if (!m_bVideoReady) return nullptr;
    if (m_ptrGameWindow != nullptr) {
        diag::Warn("video: a second game window was asked for");
        return nullptr;
    }
    std::unique_ptr<SdlGameWindow> window = SdlGameWindow::Create(*this, options);
    m_ptrGameWindow = window.get();
    return window;
}

std::unique_ptr<DialogWindow> SdlWindowSystem::CreateDialogWindow(const DialogWindowOptions& options) {
    if (!m_bVideoReady) return nullptr;
    return SdlDialogWindow::Create(*this, options);
}

void SdlWindowSystem::ShowSystemCursor(bool show) {
    if (m_bVideoReady) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlWindowSystem::IsSystemCursorShown() const {
    return m_bVideoReady && SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void SdlWindowSystem::Register(uint32_t id, SdlEventTarget& target) {
    m_targets[id] = &target;
}

void SdlWindowSystem::Unregister(uint32_t id, Window& window) {
    m_targets.erase(id);
    std::erase_if(m_posted, [&](const auto& posted) { return posted.first == &window; });
    if (m_ptrGameWindow != nullptr && static_cast<Window*>(m_ptrGameWindow) == &window) {
        m_ptrGameWindow = nullptr;
    }
}

void SdlWindowSystem::Post(Window& window, const WindowEvent& event) {
    m_posted.emplace_back(&window, event);
}

void SdlWindowSystem::Dispatch(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        RequestQuit();
        return;
    }
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        if (m_ptrGameWindow != nullptr) {
            m_ptrGameWindow->Device().OnRendererReset(event.type == SDL_RENDER_DEVICE_RESET);
        }
        return;
    }
    const std::optional<uint32_t> id = EventWindowId(event);
    if (!id) return;
    const auto found = m_targets.find(*id);
    if (found == m_targets.end()) return;
    const bool closesGame = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
                            m_ptrGameWindow != nullptr && *id == m_ptrGameWindow->Id();
    found->second->HandleSdlEvent(event);
    if (closesGame) RequestQuit();
}

int SdlWindowSystem::DeliverPosted() {
    // Only what was posted before this call: a listener that posts again waits for the next round.
    int delivered = 0;
    for (size_t count = m_posted.size(); count > 0 && !m_posted.empty(); --count) {
        const auto [window, event] = m_posted.front();
        m_posted.pop_front();
        const bool closesGame = event.kind == WindowEvent::Kind::Close &&
                                static_cast<Window*>(m_ptrGameWindow) == window && window != nullptr;
        window->Deliver(event);
        ++delivered;
        if (closesGame) RequestQuit();
    }
    return delivered;
}

int SdlWindowSystem::DispatchQueued() {
    // Only what the queue holds now, as SDL_PollEvent's rounds did: an event that dispatching adds
    // waits for the next turn. SDL's end-of-read marker stays queued, so that SDL_WaitEventTimeout
    // goes straight to its own read and wait instead of reading the display once more before them.
    constexpr int kBatch = 32;
    std::array<SDL_Event, kBatch> batch;
    std::vector<SDL_Event> queued;
    int taken = kBatch;
    while (taken == kBatch) {
        taken = SDL_PeepEvents(batch.data(), kBatch, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_POLLSENTINEL - 1);
        if (taken > 0) queued.insert(queued.end(), batch.begin(), batch.begin() + taken);
    }
    // Events past the marker (application events) are not ours; a queued one would end every wait.
    SDL_FlushEvents(SDL_POLLSENTINEL + 1, SDL_LASTEVENT);
    for (const SDL_Event& event : queued) Dispatch(event);
    return static_cast<int>(queued.size());
}

int SdlWindowSystem::DispatchPending() {
    int delivered = 0;
    if (m_bVideoReady) {
        SDL_PumpEvents();
        delivered = DispatchQueued();
    }
    return delivered + DeliverPosted();
}

int64_t SdlWindowSystem::TurnWaitMs(const TimerService& timers) const {
    if (!m_posted.empty()) return 0;
    const std::optional<int64_t> due = timers.NextDueMs();
    return due ? std::clamp<int64_t>(*due - timers.GetClock().NowMs(), 0, kMaxWaitMs) : kMaxWaitMs;
}

void SdlWindowSystem::AwaitDesktop(int64_t waitMs) {
    // Reads the display once, and again only when woken by it; the events stay queued for
    // DispatchQueued, which does not read the display.
    if (waitMs == 0) {
        SDL_PumpEvents();
    } else {
        SDL_WaitEventTimeout(nullptr, static_cast<int>(waitMs));
    }
}

void SdlWindowSystem::RunEventLoop(TimerService& timers, const std::function<void()>& eachTurn) {
    if (!m_bVideoReady) {
        diag::Warn("video: no event loop without the video system");
        return;
    }
    // The first turn looks at the desktop without waiting; later ones sleep until the next timer is
    // due, a posted event waits or the desktop has something.
    for (int64_t waitMs = 0; !IsQuitRequested(); waitMs = TurnWaitMs(timers)) {
        AwaitDesktop(waitMs);
        DispatchQueued();
        DeliverPosted();
        if (IsQuitRequested()) break;
        timers.FireDue();
        if (eachTurn) eachTurn();
    }
    ClearQuitRequest();
}

}  // namespace tovrik::platform
