// The headless window system: delivery of posted events, disabled input, the event loop on the
// virtual clock and its ends, and dialog windows.
#include "platform/Platform.h"
#include "CapturedReports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tovrik::platform {

using image::PixelPoint;
using image::Rgb;

namespace {

// Writes down every call as a short line.
class RecordingListener : public WindowListener {
public:
    // Each override turns one call into a line: coordinates joined by a comma, and the button as
    // its integer value, so MouseButton::Right appears as "2" in the first test.
    void OnMouseMove(int x, int y) override { Add("move " + std::to_string(x) + "," + std::to_string(y)); }
    void OnMouseDown(int x, int y, MouseButton button) override {
        Add("down " + std::to_string(x) + "," + std::to_string(y) + " " +
            std::to_string(static_cast<int>(button)));
    }
    void OnKeyPress(int code) override { Add("key " + std::to_string(code)); }
    // Activation is recorded as a word with no number, so a test can tell gaining focus from
    // losing it.
    void OnActivate(bool active) override { Add(active ? "active" : "inactive"); }
    void OnClose() override { Add("close"); }

    // Public so a test can compare the whole sequence of calls with one expected vector.
    std::vector<std::string> m_lines;

private:
    void Add(std::string line) { m_lines.push_back(std::move(line)); }
};

// Only the caption and size are set; every other field keeps its default, and a test that needs a
// position or colour key sets it on the result.
DialogWindowOptions Dialog(const char* caption, int width, int height) {
    DialogWindowOptions options;
    options.strCaption = caption;
    options.nWidth = width;
    options.nHeight = height;
    return options;
}

class WindowSystemTest : public ::testing::Test {
protected:
    // The platform must be declared before the reference below, because members are initialised in
    // declaration order and m_windows is bound to the window system the platform owns.
    std::unique_ptr<Platform> m_ptrPlatform = CreateHeadlessPlatform();
    WindowSystem& m_windows = *m_ptrPlatform->windows;
    // Handed to windows as a raw pointer; the windows are locals of the test bodies, so they are
    // gone before the fixture destroys the listener.
    RecordingListener m_listener;
};

// Posting only queues an event; nothing reaches the listener until DispatchPending, which delivers
// the queue in posting order and returns how many events it delivered.
TEST_F(WindowSystemTest, PostedEventsReachTheListenerInOrder) {
    const std::unique_ptr<GameWindow> game = m_windows.CreateGameWindow({});
    game->SetListener(&m_listener);
    m_windows.Post(*game, WindowEvent::MouseMove(10, 20));
    m_windows.Post(*game, WindowEvent::MouseDown(799, 599, MouseButton::Right));
    m_windows.Post(*game, WindowEvent::KeyPress(kKeyEscape));
    m_windows.Post(*game, WindowEvent::Activate(false));
    EXPECT_EQ(m_windows.DispatchPending(), 4);
    EXPECT_EQ(m_listener.m_lines,
              (std::vector<std::string>{"move 10,20", "down 799,599 2", "key 27", "inactive"}));
}

// With input disabled, mouse and key events are dropped at dispatch, but activation and closing
// still reach the listener.
TEST_F(WindowSystemTest, DisabledInputDropsMouseAndKeysButNotActivationOrClosing) {
    const std::unique_ptr<DialogWindow> dialog = m_windows.CreateDialogWindow(Dialog("Options", 411, 497));
    dialog->SetListener(&m_listener);
    dialog->SetInputEnabled(false);
    for (const WindowEvent& event : {WindowEvent::MouseMove(1, 1), WindowEvent::MouseDown(1, 1),
                                     WindowEvent::KeyPress('a'), WindowEvent::Activate(true),
                                     WindowEvent::Close()}) {
        m_windows.Post(*dialog, event);
    }
    m_windows.DispatchPending();
    EXPECT_EQ(m_listener.m_lines, (std::vector<std::string>{"active", "close"}));
}

// The queued event belongs to a window that is destroyed before dispatch, so it is discarded:
// nothing is delivered and the count is 0.
TEST_F(WindowSystemTest, EventsForAWindowThatWentAreDropped) {
    auto dialog = m_windows.CreateDialogWindow(Dialog("Gone", 10, 10));
    dialog->SetListener(&m_listener);
    m_windows.Post(*dialog, WindowEvent::MouseDown(1, 1));
    dialog.reset();
    EXPECT_EQ(m_windows.DispatchPending(), 0);
}

// A 50 ms timer fires repeatedly, and on each firing the virtual clock reads exactly 50, 100 and
// 150; the third firing asks the loop to stop.
TEST_F(WindowSystemTest, TheLoopRunsTimersOnTheVirtualClockUntilQuitIsRequested) {
    std::vector<int64_t> ticks;
    m_ptrPlatform->timers->StartTimer(50, [&](TimerId) {
        ticks.push_back(m_ptrPlatform->clock->NowMs());
        if (ticks.size() == 3) m_windows.RequestQuit();
    });
    int turns = 0;
    // The callback counts turns of the loop, which is at least one for each timer firing.
    m_windows.RunEventLoop(*m_ptrPlatform->timers, [&] { ++turns; });
    EXPECT_EQ(ticks, (std::vector<int64_t>{50, 100, 150}));
    EXPECT_GE(turns, 3);
    // The quit request is cleared when the loop returns.
    EXPECT_FALSE(m_windows.IsQuitRequested());  // a later loop runs again
}

// Closing the game window first delivers the close to its listener and then ends the loop, so the
// timer fires only once and the clock stays at 50.
TEST_F(WindowSystemTest, ClosingTheGameWindowEndsTheLoopAfterTellingItsListener) {
    const std::unique_ptr<GameWindow> game = m_windows.CreateGameWindow({});
    game->SetListener(&m_listener);
    m_ptrPlatform->timers->StartTimer(50, [&](TimerId) { m_windows.Post(*game, WindowEvent::Close()); });
    m_windows.RunEventLoop(*m_ptrPlatform->timers);
    EXPECT_EQ(m_listener.m_lines, (std::vector<std::string>{"close"}));
    EXPECT_EQ(m_ptrPlatform->clock->NowMs(), 50);
}

// A dialog's close is delivered like any other event but does not stop the loop, so the timer
// fires a second time and only then requests quit.
TEST_F(WindowSystemTest, ClosingADialogDoesNotEndTheLoop) {
    const std::unique_ptr<DialogWindow> dialog = m_windows.CreateDialogWindow(Dialog("Prompt", 411, 556));
    dialog->SetListener(&m_listener);
    int ticks = 0;
    m_ptrPlatform->timers->StartTimer(50, [&](TimerId) {
        if (++ticks == 1) m_windows.Post(*dialog, WindowEvent::Close());
        if (ticks == 2) m_windows.RequestQuit();
    });
    m_windows.RunEventLoop(*m_ptrPlatform->timers);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(m_listener.m_lines, (std::vector<std::string>{"close"}));
}

// While one game window exists, a second request returns null and files a report; once the first
// is destroyed, creation succeeds again.
TEST_F(WindowSystemTest, OnlyOneGameWindowAtATime) {
    const tovrik::testing::CapturedReports log;
    auto first = m_windows.CreateGameWindow({});
    EXPECT_EQ(m_windows.CreateGameWindow({}), nullptr);
    first.reset();
    EXPECT_NE(m_windows.CreateGameWindow({}), nullptr);
    // Exactly one report, from the refused creation; the later successful creation adds none.
    EXPECT_EQ(log.Reports().size(), 1u);
}

// The position and colour key given at creation are kept, and with a colour key set the dialog
// reports itself as shaped.
TEST_F(WindowSystemTest, DialogWindowsKeepTheirCanvasPlaceAndKey) {
    DialogWindowOptions options = Dialog("Role Model", 120, 200);
    options.position = PixelPoint{30, 40};
    options.colorKey = Rgb{200, 200, 200};
    const std::unique_ptr<DialogWindow> dialog = m_windows.CreateDialogWindow(options);
    EXPECT_EQ(dialog->Width(), 120);
    EXPECT_EQ(dialog->Height(), 200);
    EXPECT_EQ(dialog->Position(), (PixelPoint{30, 40}));
    EXPECT_TRUE(dialog->IsShaped());
    // Resizing changes both the canvas and the size the window reports.
    dialog->Resize(64, 32);
    EXPECT_EQ(dialog->Canvas().Width(), 64);
    EXPECT_EQ(dialog->Height(), 32);
}

// A fresh headless platform starts with the system cursor shown.
TEST_F(WindowSystemTest, TheSystemCursorCanBeHiddenAndShown) {
    EXPECT_TRUE(m_windows.IsSystemCursorShown());
    m_windows.ShowSystemCursor(false);
    EXPECT_FALSE(m_windows.IsSystemCursorShown());
    m_windows.ShowSystemCursor(true);
    EXPECT_TRUE(m_windows.IsSystemCursorShown());
}

}  // namespace
}  // namespace tovrik::platform
