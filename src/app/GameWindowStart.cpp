/*
 * Opens the game window with the game's caption, routes its events to the session's listener,
 * shows it and runs the start-up; with a progress window, input starts off and the progress window
 * is given the game window before it is shown.
 */
#include "app/GameWindowStart.h"

#include "core/GameEnded.h"
#include "dialogs/frmProgressBar.h"
#include "logic/GameLifecycle.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"

namespace tovrik {

void StartGameWindow(platform::Platform& platform, GameWindowSession& session, bool fullScreen,
                     dialogs::frmProgressBar* progress) {
    platform::GameWindowOptions options;
    options.strCaption = kGameWindowCaption;
    options.bFullScreen = fullScreen;
    session.window = platform.windows->CreateGameWindow(options);
    // No window ends the game with exit status 1, before any listener or start-up is set.
    if (!session.window) throw GameEnded{1};
    // Cleared again by the session's destructor, so the window never calls into freed events.
    session.window->SetListener(&session.events);
    if (progress != nullptr) {
        session.window->SetInputEnabled(false);
        progress->SetGameWindow(session.window.get());
    }
    session.window->Show();
    InitializeGame(session.window.get());
}

}  // namespace tovrik
