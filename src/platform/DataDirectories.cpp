#include "platform/DataDirectories.h"

#include "platform/ProgramDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <vector>

namespace tovrik::platform {
namespace fs = std::filesystem;
namespace {

constexpr const char* kDataFolder = "tovrik";
constexpr const char* kGamesFolder = "games";
// Long enough to tell games apart by name, short enough for any file system's names.
constexpr size_t kMaxGameNameLength = 64;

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

// The game directory's own name as a safe folder name: no separator, no leading dot, not empty.
std::string SafeGameName(const fs::path& gameDirectory) {
    std::string name = gameDirectory.filename().string().substr(0, kMaxGameNameLength);
    for (char& c : name) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.';
        if (!kept) c = '_';
    }
    if (name.empty()) return "game";
    if (name[0] == '.') name[0] = '_';
    return name;
}

// 64-bit FNV-1a: fixed by its definition, so a digest stays the same from build to build.
uint64_t Fnv1a(std::string_view text) {
    uint64_t digest = 14695981039346656037ull;
    for (const char c : text) {
        digest ^= static_cast<unsigned char>(c);
        digest *= 1099511628211ull;
    }
    return digest;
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

fs::path UserDataDirectoryForGame(const fs::path& gameDirectory) {
    const fs::path user = UserDataDirectory();
    if (user.empty()) return {};
    std::error_code error;
    fs::path full = fs::canonical(gameDirectory, error);
    if (error) full = fs::absolute(gameDirectory, error).lexically_normal();
    if (!full.has_filename()) full = full.parent_path();
    return user / kGamesFolder / fmt::format("{}-{:016x}", SafeGameName(full), Fnv1a(full.native()));
}

bool IsWritableDirectory(const fs::path& directory) {
    return IsDirectory(directory) && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

}  // namespace tovrik::platform
