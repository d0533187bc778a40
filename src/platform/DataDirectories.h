// Where the game's data and each user's own files live on a Linux desktop.
//
// The game's data lies beside the program (the build's game directory, or a copy of it), or, once
// installed, in share/tovrik beside the program's bin/. Installed data is read-only and shared by
// every user of the computer, so each user's own files (settings, saved game, logs, the photo
// wizard's pictures) go to the user's data directory instead.
#pragma once

#include <filesystem>

namespace tovrik::platform {

// The program's own directory when it holds the game's data (an "Info" folder), else the installed
// data directory when that exists, else the program's own directory.
std::filesystem::path GameDataDirectory();
// share/tovrik beside the directory of the program's bin/, whether it exists or not.
std::filesystem::path InstalledDataDirectory();
// $XDG_DATA_HOME/tovrik, or ~/.local/share/tovrik when XDG_DATA_HOME is unset, empty or not an
// absolute path; empty when not even the home directory is known.
std::filesystem::path UserDataDirectory();
// The directory exists and this user may create files in it.
bool IsWritableDirectory(const std::filesystem::path& directory);

}  // namespace tovrik::platform
