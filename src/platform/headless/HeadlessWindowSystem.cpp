/*
 * Keeps the headless event queue and runs the virtual-time loop. Post appends window/event pairs,
 * DispatchPending delivers them in order, and Unregister purges a going window's entries so no
 * event reaches a destroyed window. At most one game window is tracked, and a Close delivered to
 * it requests quit.
 */
#include "platform/headless/HeadlessWindowSystem.h"

#include "core/Diagnostics.h"
#include "platform/headless/HeadlessDialogWindow.h"
#include "platform/headless/HeadlessGameWindow.h"

namespace tovrik::platform {

std::unique_ptr<GameWindow> HeadlessWindowSystem::CreateGameWindow(const GameWindowOptions& options) {
    // A second request is refused with null rather than replacing the tracked window.
    if (m_ptrGameWindow != nullptr) {
        diag::Warn("video: a second game window was asked for");
        return nullptr;
    }
    std::unique_ptr<HeadlessGameWindow> window = HeadlessGameWindow::Create(*this, options);
    // If Create failed, this stores null, so a later request may try again.
    m_ptrGameWindow = window.get();
    return window;
}

std::unique_ptr<DialogWindow> HeadlessWindowSystem::CreateDialogWindow(const DialogWindowOptions& options) {
    return std::make_unique<HeadlessDialogWindow>(*this, options);
}

void HeadlessWindowSystem::Unregister(Window& window) {
    std::erase_if(m_posted, [&](const auto& posted) { return posted.first == &window; });
    if (m_ptrGameWindow == &window) m_ptrGameWindow = nullptr;
}

void HeadlessWindowSystem::Post(Window& window, const WindowEvent& event) {
    m_posted.emplace_back(&window, event);
}

int HeadlessWindowSystem::DispatchPending() {
    // Only what was posted before this call: a listener that posts again waits for the next round.
    int delivered = 0;
    // The empty check also ends the round early when a window that went during delivery took its
    // queued events with it.
    for (size_t count = m_posted.size(); count > 0 && !m_posted.empty(); --count) {
        // The pair is copied out and popped before delivery, so a listener that posts or closes
        // windows does not disturb the entry in use.
        const auto [window, event] = m_posted.front();
        m_posted.pop_front();
        // This is decided before Deliver, because the listener may destroy the window, and that
        // clears m_ptrGameWindow.
        const bool closesGame = event.kind == WindowEvent::Kind::Close && window == m_ptrGameWindow;
        window->Deliver(event);
        ++delivered;
        if (closesGame) RequestQuit();
    }
    return delivered;
}

void HeadlessWindowSystem::RunEventLoop(TimerService& timers, const std::function<void()>& eachTurn) {
    while (!IsQuitRequested()) {
        DispatchPending();
        if (eachTurn) eachTurn();
        // Posted events come first: the loop turns again without advancing the clock.
        if (IsQuitRequested() || !m_posted.empty()) continue;
        const std::optional<int64_t> due = timers.NextDueMs();
        if (!due) break;
        // The clock jumps straight to the due time, for example from 100 ms to 350 ms with no real
        // waiting, and then the timers due by then fire.
        m_clock.SetNow(*due);
        timers.FireDue();
    }
    // Cleared on the way out, so a later RunEventLoop call runs again instead of returning at
    // once.
    ClearQuitRequest();
}

}  // namespace tovrik::platform
