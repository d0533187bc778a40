// Where the game's data and each user's own files live on a Linux desktop.
//
// The game's data lies beside the program (the build's game directory, or a copy of it), or, once
// installed, in share/tovrik beside the program's bin/. Installed data is read-only and shared by
// every user of the computer, so each user's own files (settings, saved game, logs, the photo
// wizard's pictures) go to the user's data directory instead. Any other game that the user cannot
// write keeps them in a folder of its own below that directory, as games of one user may have files
// of the same names.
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
// UserDataDirectory()/games/NAME-DIGEST: the user's own files of a game directory other than the
// installed data. NAME is the game directory's own name (letters, digits, '-', '_' and '.' kept, others
// made '_'), DIGEST sixteen hex digits of a 64-bit FNV-1a digest of its full path with links resolved,
// so that each game directory has its own folder, the same on every run. Empty when
// UserDataDirectory() is.
std::filesystem::path UserDataDirectoryForGame(const std::filesystem::path& gameDirectory);
// The directory exists and this user may create files in it.
bool IsWritableDirectory(const std::filesystem::path& directory);

}  // namespace tovrik::platform
