// The game window on the desktop: a borderless SDL window with a renderer and the graphics device
// that draws into it. Mouse positions go through the device's picture mapping to game pixels.
#pragma once

#include "platform/GameWindow.h"
#include "platform/desktop/SdlEventTarget.h"
#include "platform/shared/SdlDisplayTarget.h"
#include "platform/shared/SdlGraphicsDevice.h"
#include "platform/shared/SdlHandles.h"

#include <memory>

namespace tovrik::platform {

class SdlWindowSystem;

class SdlGameWindow final : public GameWindow, public SdlEventTarget, public SdlDisplayTarget {
public:
    // None, with a report, when SDL gives no window or renderer.
    static std::unique_ptr<SdlGameWindow> Create(SdlWindowSystem& system,
                                                 const GameWindowOptions& options);
    ~SdlGameWindow() override;
    SdlGameWindow(const SdlGameWindow&) = delete;
    SdlGameWindow& operator=(const SdlGameWindow&) = delete;

    void Show() override;
    void Hide() override;
    bool IsShown() const override;
    void SetFullScreen(bool fullScreen) override;
    bool IsFullScreen() const override { return m_bFullScreen; }
    ViewportMapping Mapping() const override;
    GraphicsDevice& Graphics() override { return *m_ptrDevice; }

    void HandleSdlEvent(const SDL_Event& event) override;
    void EnterDisplayMode() override;
    void LeaveDisplayMode() override;

    uint32_t Id() const { return SDL_GetWindowID(m_ptrWindow.get()); }
    SdlGraphicsDevice& Device() { return *m_ptrDevice; }

private:
    SdlGameWindow(SdlWindowSystem& system, SdlWindowPtr window, SdlRendererPtr renderer, bool fullScreen);
    void ApplyFullScreen();
    void CoverDisplay();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void HandleKey(const SDL_KeyboardEvent& key);

    SdlWindowSystem& m_system;
    SdlWindowPtr m_ptrWindow;
    SdlRendererPtr m_ptrRenderer;
    std::unique_ptr<SdlGraphicsDevice> m_ptrDevice;
    bool m_bFullScreen;
};

}  // namespace tovrik::platform
