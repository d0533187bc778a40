// The start-up sequence that brings the engine up behind the loading window, and the shutdown that
// saves the player's progress and gives the display back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovrik {

namespace platform {
class GameWindow;
}

// The game window's Load: runs every start-up step in order; the game then runs on the window's
// events and its timers. The window must outlive the game.
void InitializeGame(platform::GameWindow* window, intptr_t surface);

// Ends the game: the running marker, the saved game and help flags, the release of everything, the
// display. Does not return: it ends by throwing GameEnded, which main() or the driver catches.
[[noreturn]] void ShutdownGame();

// The patient scripts whose easy ("safemode") or normal ("normalmode") variant becomes the one used.
const std::vector<std::string>& PatientScriptNames();
void SelectPatientScriptVariants(bool easy);

}  // namespace tovrik
