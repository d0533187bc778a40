// Windows without a screen: the game window draws with a software renderer into memory, dialog
// windows keep their canvases, and events come only from Post (tests, the headless driver).
//
// The event loop runs on the virtual clock: it delivers what was posted, then moves the clock to
// the next due timer and fires it, until quit is requested or nothing can happen any more (no
// events and no timers).
#pragma once

#include "core/Clock.h"
#include "platform/WindowSystem.h"

#include <deque>
#include <set>
#include <utility>

namespace tovrik::platform {

class HeadlessWindowSystem final : public WindowSystem {
public:
    explicit HeadlessWindowSystem(VirtualClock& clock) : m_clock(clock) {}

    std::unique_ptr<GameWindow> CreateGameWindow(const GameWindowOptions& options) override;
    std::unique_ptr<DialogWindow> CreateDialogWindow(const DialogWindowOptions& options) override;
    void ShowSystemCursor(bool show) override { m_bCursorShown = show; }
    bool IsSystemCursorShown() const override { return m_bCursorShown; }
    void RunEventLoop(TimerService& timers, const std::function<void()>& eachTurn) override;
    int DispatchPending() override;
    void Post(Window& window, const WindowEvent& event) override;

    // The windows sign out when they go, so that nothing is delivered to them afterwards.
    void Unregister(Window& window);

private:
    VirtualClock& m_clock;
    std::deque<std::pair<Window*, WindowEvent>> m_posted;
    Window* m_ptrGameWindow = nullptr;
    bool m_bCursorShown = true;
};

}  // namespace tovrik::platform
