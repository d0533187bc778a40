// The headless driver: runs the game on the headless backend (virtual time, no window on a screen,
// no sound card) from a script of input, one command a line ("#" starts a comment):
//   wait MS            advance the virtual clock, firing every timer that falls due, in time order
//   move X Y           a mouse move at game pixel (X, Y)
//   click X Y [right]  a mouse button press there
//   key escape | key C a key press (Escape, or the character C); key f2, f3, f5 the author's keys
//   focus off | on     the program goes to the background, or comes back
//   send MESSAGE       MESSAGE to the game logic layer, with no sender
//   screenshot F.png   the frame last shown, as a PNG picture
//   dump FILE          the object trees of the current, tools and cursors screens, one object a line;
//                      "dump -" writes them to standard output, ended by a line holding only "."
//   memory FILE        appends "<virtual ms> <current screen> <resident KB>" to FILE
//   quit               closes the game window: the game shuts down as usual
//   kill               ends the process at once, without the shutdown
// A script that ends without quit or kill quits. The script "-" is standard input, each line run as
// it arrives (a bad line is reported and skipped), so a program can play by reading dumps.
//
// With launch, the driver starts as the desktop program does, with the launch windows (the role
// model and the start prompt, or the safe mode dialog); Play Game opens the game window, and the
// commands above that need it wait for it. These act on the topmost shown launch window:
//   press INDEX        presses its picture button INDEX (the window's PressButton)
//   choose NAME        chooses its option button NAME (optEasy, optSafe, ...)
//   hover INDEX        the pointer over its picture button INDEX; -1 over the background
//   close              the desktop closes it
//   windows FILE       every launch window, one a line (name, shown or hidden, enabled or disabled,
//                      x, y, width, height), each followed by its controls' state
//   screenshot F.png   before the game window opens: the topmost launch window
// quit before the game window opens ends the program as the prompt's close button does.
#pragma once

#include <string>

namespace tovrik::platform {
struct Platform;
}

namespace tovrik {

// Runs the script against the game in the game directory of the globals; the exit status: 0 after a
// clean shutdown, 2 for a script with a bad line (reported with its line number, nothing run).
int RunHeadless(platform::Platform& platform, const std::string& scriptPath, bool launch = false);

}  // namespace tovrik
