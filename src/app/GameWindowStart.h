// The game window's Show and Load, as Play Game asks for them: the window opens (input off while the
// progress window stands in front of it) and the start-up runs.
#pragma once

#include "logic/GameWindowEvents.h"
#include "platform/GameWindow.h"

#include <memory>

namespace tovrik::platform {
struct Platform;
}

namespace tovrik {

namespace dialogs {
class frmProgressBar;
}

struct GameWindowSession {
    std::unique_ptr<platform::GameWindow> window;
    GameWindowEvents events;

    ~GameWindowSession() {
        if (window) window->SetListener(nullptr);
    }
};

// Opens the game window into the session and runs the start-up; GameEnded (exit status 1) when the
// desktop gives no window. The progress window, when given, hands the window its input at the end.
void StartGameWindow(platform::Platform& platform, GameWindowSession& session, bool fullScreen,
                     dialogs::frmProgressBar* progress);

}  // namespace tovrik
