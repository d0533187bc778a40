#include "platform/desktop/FileInstanceLock.h"

#include "core/Diagnostics.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tovrik::platform {
namespace {

constexpr const char* kLockName = "tovrik.lock";

// A regular file that this user owns.
bool IsOwnFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// Makes the folder with mode 0700 unless it is there; true when it is then a folder (not a link) of
// this user that no one else may read, write or enter. Reports why not.
bool MakePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        diag::Warn("instance lock {}: cannot make the folder: {}; not checking for another instance", folder.string(),
                   std::strerror(errno));
        return false;
    }
    struct stat info {};
    const bool isPrivate = ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                           info.st_uid == ::geteuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
    if (!isPrivate) {
        diag::Warn("instance lock {}: not a folder of this user's alone; not checking for another instance",
                   folder.string());
    }
    return isPrivate;
}

}  // namespace

FileInstanceLock::FileInstanceLock(std::string strPath) : m_strPath(std::move(strPath)) {}

bool FileInstanceLock::TryAcquire() {
    if (IsHeld() || m_strPath.empty()) {
        return true;
    }
    // O_NOFOLLOW: a link planted at the lock's place is not followed.
    UniqueFd fd(::open(m_strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.IsOpen()) {
        diag::Warn("instance lock {}: cannot open: {}; not checking for another instance", m_strPath,
                   std::strerror(errno));
        return true;
    }
    if (!IsOwnFile(fd.Get())) {
        diag::Warn("instance lock {}: not this user's own file; not checking for another instance", m_strPath);
        return true;
    }
    int result = 0;
    while ((result = ::flock(fd.Get(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        if (errno == EWOULDBLOCK) {
            return false;
        }
        diag::Warn("instance lock {}: cannot lock: {}; not checking for another instance", m_strPath,
                   std::strerror(errno));
        return true;
    }
    m_fdLock = std::move(fd);
    return true;
}

void FileInstanceLock::Release() { m_fdLock.Reset(); }

std::string FileInstanceLock::DefaultPath() { return PathFor(std::getenv("XDG_RUNTIME_DIR"), "/tmp"); }

std::string FileInstanceLock::PathFor(const char* runtimeDirectory, const std::filesystem::path& temporaryDirectory) {
    // Relative values are to be ignored, as the base directory rules ask.
    if (runtimeDirectory != nullptr && runtimeDirectory[0] == '/') {
        return (std::filesystem::path(runtimeDirectory) / kLockName).string();
    }
    const std::filesystem::path folder = temporaryDirectory / ("tovrik-" + std::to_string(::getuid()));
    return MakePrivateFolder(folder) ? (folder / kLockName).string() : std::string();
}

}  // namespace tovrik::platform
