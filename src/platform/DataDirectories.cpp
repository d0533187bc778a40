#include "platform/DataDirectories.h"

#include "platform/ProgramDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

namespace tovrik::platform {
namespace fs = std::filesystem;
namespace {

constexpr const char* kDataFolder = "tovrik";

bool IsDirectory(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

fs::path HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

fs::path InstalledDataDirectory() {
    return (ProgramDirectory().parent_path() / "share" / kDataFolder).lexically_normal();
}

fs::path GameDataDirectory() {
    const fs::path program = ProgramDirectory();
    if (IsDirectory(program / "Info")) return program;
    const fs::path installed = InstalledDataDirectory();
    return IsDirectory(installed) ? installed : program;
}

fs::path UserDataDirectory() {
    // Relative values are to be ignored, as the base directory rules ask.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return fs::path(dataHome) / kDataFolder;
    const fs::path home = HomeDirectory();
    if (home.empty()) return {};
    return home / ".local" / "share" / kDataFolder;
}

bool IsWritableDirectory(const fs::path& directory) {
    return IsDirectory(directory) && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

}  // namespace tovrik::platform
