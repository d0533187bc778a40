// The single-instance lock as an advisory lock (flock) on a lock file.
//
// The lock belongs to the open file description, so it ends with the process however it ends, and
// a second open of the same file (in another process or this one) cannot take it. The descriptor is
// close-on-exec: programs the game starts (a browser) must not keep the lock after the game ends.
//
// Only a lock file of this user counts: one that another user made (and may hold) is reported and
// the game runs unchecked, so that nobody else can keep this user's game from starting.
#pragma once

#include "platform/InstanceLock.h"
#include "platform/shared/UniqueFd.h"

#include <filesystem>
#include <string>

namespace tovrik::platform {

class FileInstanceLock final : public InstanceLock {
public:
    // An empty path is a lock with no place: it is never held and lets the game run.
    explicit FileInstanceLock(std::string strPath);

    bool TryAcquire() override;
    void Release() override;
    bool IsHeld() const override { return m_fdLock.IsOpen(); }

    // PathFor($XDG_RUNTIME_DIR, /tmp).
    static std::string DefaultPath();
    // runtimeDirectory/tovrik.lock when runtimeDirectory is an absolute path; else tovrik.lock in
    // temporaryDirectory/tovrik-<uid>, a folder made for it with mode 0700. Empty, reported, when
    // that folder cannot be made or is not this user's own, shut to everyone else (another user may
    // have made it first, or put a link in its place).
    static std::string PathFor(const char* runtimeDirectory, const std::filesystem::path& temporaryDirectory);

private:
    std::string m_strPath;
    UniqueFd m_fdLock;
};

}  // namespace tovrik::platform
