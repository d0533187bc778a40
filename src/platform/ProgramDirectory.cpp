/*
 * Finds the executable's directory through the /proc/self/exe link, falling back to the current
 * directory when the link cannot be read.
 */
#include "platform/ProgramDirectory.h"

#include <system_error>

namespace tovrik::platform {

std::filesystem::path ProgramDirectory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // If current_path fails as well, it sets error and an empty path comes back.
    if (error || executable.empty()) return std::filesystem::current_path(error);
    return executable.parent_path();
}

}  // namespace tovrik::platform
