// Where the running program lives: the game directory unless the command line names another.
#pragma once

#include <filesystem>

namespace tovrik::platform {

// The directory that holds the running executable, or the current directory when the system cannot
// tell.
std::filesystem::path ProgramDirectory();

}  // namespace tovrik::platform
