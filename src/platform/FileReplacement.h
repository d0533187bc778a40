// Putting files of the game directory in place so that a crash, a kill or a full disk on the way
// leaves the old file or the new one, whole, and never writes anywhere a planted link points to.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tovrik::platform {

// Writes content to the file temporary and renames it over target. The temporary is always made new:
// an earlier file or link of that name is removed, never opened or followed, and what was opened is
// checked to be a new plain file. The content and then the directory are flushed to disk before the
// call returns. On failure target is untouched, the temporary is gone and why says what failed.
bool ReplaceFileContent(const std::filesystem::path& target, const std::filesystem::path& temporary,
                        std::string_view content, std::string& why);

// Renames from to to when nothing is called to yet; false (why set) otherwise, and nothing moved.
bool RenameToNewName(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why);

}  // namespace tovrik::platform
