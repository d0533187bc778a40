// The desktop's windows and the engine's event loop, on SDL's video subsystem.
#pragma once

#include "platform/WindowSystem.h"
#include "platform/desktop/OpenGlProbe.h"
#include "platform/desktop/SdlEventTarget.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace tovrik::platform {

class SdlGameWindow;

class SdlWindowSystem final : public WindowSystem {
public:
    SdlWindowSystem();
    ~SdlWindowSystem() override;
    SdlWindowSystem(const SdlWindowSystem&) = delete;
    SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;

    std::unique_ptr<GameWindow> CreateGameWindow(const GameWindowOptions& options) override;
    std::unique_ptr<DialogWindow> CreateDialogWindow(const DialogWindowOptions& options) override;
    void ShowSystemCursor(bool show) override;
    bool IsSystemCursorShown() const override;
    void RunEventLoop(TimerService& timers, const std::function<void()>& eachTurn) override;
    int DispatchPending() override;
    void Post(Window& window, const WindowEvent& event) override;

    // The windows sign in and out under their SDL window id.
    void Register(uint32_t id, SdlEventTarget& target);
    void Unregister(uint32_t id, Window& window);

    // The OpenGL driver that the display offers, asked in a child process when the system started
    // (not when a renderer is named in SDL_RENDER_DRIVER); none without an answer, which is reported
    // (the child did not answer within 3 s, or could not open OpenGL).
    std::optional<std::string> OpenGlDriver();

private:
    void Dispatch(const SDL_Event& event);
    // Dispatches the events that SDL's queue holds, without reading the display again.
    int DispatchQueued();
    int DeliverPosted();
    // How long the loop's turn may wait: until the next timer is due, at once for posted events.
    int64_t TurnWaitMs(const TimerService& timers) const;
    // Reads the display, waiting up to waitMs when nothing is queued.
    void AwaitDesktop(int64_t waitMs);

    bool m_bVideoReady = false;
    std::unique_ptr<OpenGlProbe> m_ptrGlProbe;
    // Its answer, once asked.
    std::optional<std::string> m_glDriver;
    std::unordered_map<uint32_t, SdlEventTarget*> m_targets;
    std::deque<std::pair<Window*, WindowEvent>> m_posted;
    SdlGameWindow* m_ptrGameWindow = nullptr;
};

}  // namespace tovrik::platform
