// The windows of the program and the loop that drives it.
//
// RunEventLoop is the engine's only loop: it waits until the next timer of the timer service is
// due or a window event arrives, delivers the events, runs the due timers, and returns when quit
// is requested (RequestQuit, the closing of the game window, or the desktop ending the session).
// The game window's close is delivered to its listener first. Posted events are delivered by the
// loop (or DispatchPending) in the order they were posted, after the desktop's own. eachTurn (for
// services that need a regular look, such as the media system) runs on every turn of the loop, and
// the loop turns at least every kMaxWaitMs.
#pragma once

#include "platform/DialogWindow.h"
#include "platform/GameWindow.h"
#include "platform/TimerService.h"
#include "platform/WindowListener.h"

#include <functional>
#include <memory>

namespace tovrik::platform {

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // None, with a report, when the desktop gives no window. At most one game window at a time.
    virtual std::unique_ptr<GameWindow> CreateGameWindow(const GameWindowOptions& options) = 0;
    virtual std::unique_ptr<DialogWindow> CreateDialogWindow(const DialogWindowOptions& options) = 0;

    virtual void ShowSystemCursor(bool show) = 0;
    virtual bool IsSystemCursorShown() const = 0;

    static constexpr int kMaxWaitMs = 500;
    virtual void RunEventLoop(TimerService& timers, const std::function<void()>& eachTurn = {}) = 0;
    // Delivers every event waiting now without waiting for more; returns how many.
    virtual int DispatchPending() = 0;
    void RequestQuit() { m_bQuitRequested = true; }
    bool IsQuitRequested() const { return m_bQuitRequested; }

    // Queues an event for a window, in that window's own pixels.
    virtual void Post(Window& window, const WindowEvent& event) = 0;

protected:
    // The loops call this when they return, so that a later loop runs again.
    void ClearQuitRequest() { m_bQuitRequested = false; }

private:
    bool m_bQuitRequested = false;
};

}  // namespace tovrik::platform
