// The game window of the headless backend: an 800 x 600 memory "screen" of SDL's software renderer
// behind the same graphics device as the desktop. Nobody sees that screen: a presented frame stays
// in the device's frame texture, where it is read back and saved. Its mapping is one to one; full
// screen is only remembered.
#pragma once

#include "platform/GameWindow.h"
#include "platform/shared/SdlDisplayTarget.h"
#include "platform/shared/SdlGraphicsDevice.h"
#include "platform/shared/SdlHandles.h"

#include <memory>

namespace tovrik::platform {

class HeadlessWindowSystem;

class HeadlessGameWindow final : public GameWindow, public SdlDisplayTarget {
public:
    static std::unique_ptr<HeadlessGameWindow> Create(HeadlessWindowSystem& system,
                                                      const GameWindowOptions& options);
    ~HeadlessGameWindow() override;
    HeadlessGameWindow(const HeadlessGameWindow&) = delete;
    HeadlessGameWindow& operator=(const HeadlessGameWindow&) = delete;

    void Show() override { m_bShown = true; }
    void Hide() override { m_bShown = false; }
    bool IsShown() const override { return m_bShown; }
    void SetFullScreen(bool fullScreen) override { m_bFullScreen = fullScreen; }
    bool IsFullScreen() const override { return m_bFullScreen; }
    ViewportMapping Mapping() const override;
    GraphicsDevice& Graphics() override { return *m_ptrDevice; }

    void EnterDisplayMode() override {}
    void LeaveDisplayMode() override {}
    bool IsSeen() const override { return false; }

private:
    HeadlessGameWindow(HeadlessWindowSystem& system, SdlSurfacePtr screen, SdlRendererPtr renderer,
                       bool fullScreen);

    HeadlessWindowSystem& m_system;
    SdlSurfacePtr m_ptrScreen;
    SdlRendererPtr m_ptrRenderer;
    std::unique_ptr<SdlGraphicsDevice> m_ptrDevice;
    bool m_bFullScreen;
    bool m_bShown = false;
};

}  // namespace tovrik::platform
