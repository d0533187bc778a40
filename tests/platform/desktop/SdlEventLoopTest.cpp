// The real window system's event loop on a virtual X server: the turn on which desktop and posted
// events reach the listener, against the timers, and sleeping while only events that are not the
// engine's wait in SDL's queue.
#include "VirtualDisplay.h"
#include "platform/Platform.h"
#include "platform/desktop/SdlGameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace tovrik::platform {
namespace {

// Writes down the input that reaches the game window, by kind; activation is the desktop's affair.
class KindListener : public WindowListener {
public:
    explicit KindListener(std::vector<std::string>& log) : m_log(log) {}
    void OnMouseMove(int, int) override { m_log.emplace_back("move"); }
    void OnMouseDown(int, int, MouseButton) override { m_log.emplace_back("down"); }
    void OnKeyPress(int) override { m_log.emplace_back("key"); }
    void OnActivate(bool) override {}
    void OnClose() override { m_log.emplace_back("close"); }

private:
    std::vector<std::string>& m_log;
};

class SdlEventLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (m_display.Name().empty()) GTEST_SKIP() << "no virtual X server (Xvfb) to open windows on";
        ::setenv("DISPLAY", m_display.Name().c_str(), 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        ::unsetenv("WAYLAND_DISPLAY");
        m_ptrPlatform = CreateDesktopPlatform();
        GameWindowOptions options;
        options.bFullScreen = false;
        m_ptrWindow = m_ptrPlatform->windows->CreateGameWindow(options);
        ASSERT_NE(m_ptrWindow, nullptr);
        m_ptrWindow->SetListener(&m_listener);
        m_ptrWindow->Show();
        // What the desktop sends a new window (the pointer over it, the focus) comes before the test.
        RunTicks(100, 1);
        m_log.clear();
    }
    void TearDown() override {
        if (m_ptrWindow) m_ptrWindow->SetListener(nullptr);
        m_ptrWindow.reset();
        m_ptrPlatform.reset();
    }

    // Queues an event in SDL as the desktop would deliver it.
    void QueueDesktopEvent(uint32_t type) {
        SDL_Event event{};
        event.type = type;
        const uint32_t id = dynamic_cast<SdlGameWindow&>(*m_ptrWindow).Id();
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = id;
            event.motion.x = 10;
            event.motion.y = 20;
        } else {
            event.user.windowID = id;
        }
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Ticks every intervalMs, writing "tick" and calling onTick(n); quits after `ticks`.
    void RunTicks(int intervalMs, int ticks, const std::function<void(int)>& onTick = {},
                  const std::function<void()>& eachTurn = {}) {
        int n = 0;
        m_ptrPlatform->timers->StartTimer(intervalMs, [&](TimerId id) {
            m_log.emplace_back("tick");
            if (onTick) onTick(++n);
            else ++n;
            if (n == ticks) {
                m_ptrPlatform->timers->KillTimer(id);
                m_ptrPlatform->windows->RequestQuit();
            }
        });
        m_ptrPlatform->windows->RunEventLoop(*m_ptrPlatform->timers, eachTurn);
    }

    const testing::VirtualDisplay m_display;
    std::vector<std::string> m_log;
    KindListener m_listener{m_log};
    std::unique_ptr<Platform> m_ptrPlatform;
    std::unique_ptr<GameWindow> m_ptrWindow;
};

TEST_F(SdlEventLoopTest, WaitingDesktopEventsComeFirstThenPostedOnesThenTheTimers) {
    QueueDesktopEvent(SDL_MOUSEMOTION);
    m_ptrPlatform->windows->Post(*m_ptrWindow, WindowEvent::KeyPress('a'));
    RunTicks(10, 1);
    EXPECT_EQ(m_log, (std::vector<std::string>{"move", "key", "tick"}));
}

TEST_F(SdlEventLoopTest, EventsAddedByATimerReachTheListenerBeforeItsNextTick) {
    RunTicks(20, 3, [&](int tick) {
        if (tick == 1) QueueDesktopEvent(SDL_MOUSEMOTION);
        if (tick == 2) m_ptrPlatform->windows->Post(*m_ptrWindow, WindowEvent::MouseDown(1, 1));
    });
    EXPECT_EQ(m_log, (std::vector<std::string>{"tick", "move", "tick", "down", "tick"}));
}

TEST_F(SdlEventLoopTest, AnApplicationEventInTheQueueDoesNotKeepTheLoopAwake) {
    QueueDesktopEvent(SDL_USEREVENT);
    int turns = 0;
    RunTicks(100, 3, {}, [&] { ++turns; });
    // About a turn a tick; thousands when it spins.
    EXPECT_LT(turns, 20);
}

}  // namespace
}  // namespace tovrik::platform
