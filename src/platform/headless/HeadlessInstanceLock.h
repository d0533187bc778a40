// The single-instance lock without a desktop: no file is touched, so headless runs never stand in
// each other's way (or in a real game's). A test can make it find another instance running.
#pragma once

#include "platform/InstanceLock.h"

namespace tovrik::platform {

class HeadlessInstanceLock final : public InstanceLock {
public:
    bool TryAcquire() override;
    void Release() override { m_bHeld = false; }
    bool IsHeld() const override { return m_bHeld; }

    // While set, TryAcquire finds the lock taken.
    void SetHeldByAnotherInstance(bool bHeldElsewhere) { m_bHeldElsewhere = bHeldElsewhere; }

private:
    bool m_bHeld = false;
    bool m_bHeldElsewhere = false;
};

}  // namespace tovrik::platform
