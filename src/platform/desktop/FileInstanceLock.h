// The single-instance lock as an advisory lock (flock) on a lock file.
//
// The lock belongs to the open file description, so it ends with the process however it ends, and
// a second open of the same file (in another process or this one) cannot take it. The descriptor is
// close-on-exec: programs the game starts (a browser) must not keep the lock after the game ends.
#pragma once

#include "platform/InstanceLock.h"
#include "platform/shared/UniqueFd.h"

#include <string>

namespace tovrik::platform {

class FileInstanceLock final : public InstanceLock {
public:
    explicit FileInstanceLock(std::string strPath);

    bool TryAcquire() override;
    void Release() override;
    bool IsHeld() const override { return m_fdLock.IsOpen(); }

    // $XDG_RUNTIME_DIR/tovrik.lock, else /tmp/tovrik-<uid>.lock.
    static std::string DefaultPath();

private:
    std::string m_strPath;
    UniqueFd m_fdLock;
};

}  // namespace tovrik::platform
