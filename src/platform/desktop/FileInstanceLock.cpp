#include "platform/desktop/FileInstanceLock.h"

#include "core/Diagnostics.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tovrik::platform {

FileInstanceLock::FileInstanceLock(std::string strPath) : m_strPath(std::move(strPath)) {}

bool FileInstanceLock::TryAcquire() {
    if (IsHeld()) {
        return true;
    }
    // O_NOFOLLOW: the fallback place is a shared directory where anyone may plant a link.
    UniqueFd fd(::open(m_strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.IsOpen()) {
        diag::Warn("instance lock {}: cannot open: {}; not checking for another instance", m_strPath,
                   std::strerror(errno));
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

std::string FileInstanceLock::DefaultPath() {
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir != nullptr && runtimeDir[0] != '\0') {
        return std::string(runtimeDir) + "/tovrik.lock";
    }
    return "/tmp/tovrik-" + std::to_string(::getuid()) + ".lock";
}

}  // namespace tovrik::platform
