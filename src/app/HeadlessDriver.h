// The headless driver: runs the game on the headless backend (virtual time, no window on a screen,
// no sound card) from a headless script (script/HeadlessScript.h lists its commands).
//
// A script file is read whole before anything runs, and a bad line stops the run before it starts.
// The script "-" is standard input: each line runs as it arrives (a bad line is reported and
// skipped), so a program can play by reading dumps. A script that ends without quit or kill quits.
//
// With launch, the driver starts as the desktop program does, with the launch windows (the role
// model and the start prompt, or the safe mode dialog); Play Game opens the game window. Until it is
// open, the commands for the game window are reported and skipped, but quit ends the program as the
// prompt's close button does; click, move and screenshot act on the topmost launch window.
#pragma once

#include <string>

namespace tovrik::platform {
struct Platform;
}

namespace tovrik {

// Runs the script against the game in the game directory of the globals; the exit status: 0 after a
// clean shutdown, 2 for a script that cannot be read or has a bad line (reported with its line
// number, nothing run).
int RunHeadless(platform::Platform& platform, const std::string& scriptPath, bool launch = false);

}  // namespace tovrik
