// Files of the game directory, named by game paths such as "\Info\screens.txt" (see GameDirectory):
// opening text files with the "not found" message, existence, deletion and copies.
#pragma once

#include "core/GameDirectory.h"
#include "core/TextStream.h"

#include <memory>
#include <string_view>

namespace tovrik {

// The game directory in force (Globals().g_strGamePath).
GameDirectory CurrentGameDirectory();

// Opens a game file. Reading needs the file; writing and appending create it when create is true or
// it exists. A missing file that may not be created shows "File " & path & " not found" and gives
// none; other failures are reported through the diagnostics channel and give none.
std::unique_ptr<TextStream> OpenTextFile(std::string_view path, IOMode mode, bool create);

bool FileExists(std::string_view path);
// Deletes the file when it exists; anything else is left alone.
void DeleteFileIfExists(std::string_view path);
// Copies a game file over another (created or replaced); false, with a report, when it failed.
bool CopyGameFile(std::string_view from, std::string_view to);

}  // namespace tovrik
