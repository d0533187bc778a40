// The start-up sequence that brings the engine up behind the loading window, and the shutdown that
// saves the player's progress and gives the display back.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tovrik {

namespace platform {
class GameWindow;
struct GameWindowOptions;
struct Platform;
}  // namespace platform

// The game window's Load: runs every start-up step in order; the game then runs on the window's
// events and its timers. The window must outlive the game.
void InitializeGame(platform::GameWindow* window);

// Ends the game: the running marker, the saved game and help flags, the release of everything, the
// display. Does not return: it ends by throwing GameEnded, which main() or the driver catches.
[[noreturn]] void ShutdownGame();

// Opens the game window, gives its events to the game and runs the game in it: the start-up, then
// play (the desktop's event loop, or a script of input), then the shutdown. Gives the exit status the
// game ended with; 1 when no window opens.
int RunGameInWindow(platform::Platform& platform, const platform::GameWindowOptions& options,
                    const std::function<void(platform::GameWindow& window)>& play);

// The patient scripts whose easy ("safemode") or normal ("normalmode") variant becomes the one used:
// every "scripts\\<name>patientillnessstate" and "...patientsecondtolastillnessstate" below
// "\Info\GlobalReferences\" whose two variants the game directory holds.
std::vector<std::string> PatientScriptNames();
void SelectPatientScriptVariants(bool easy);

}  // namespace tovrik
