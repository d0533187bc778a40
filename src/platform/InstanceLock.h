// The single-instance lock: held for the life of the process, so that a second launch of the game
// learns that one is already running.
//
// Creating a lock takes nothing; TryAcquire takes it. When the lock cannot be checked at all (its
// file cannot be made), TryAcquire reports that and lets the game run: a broken check must not lock
// the player out.
#pragma once

namespace tovrik::platform {

class InstanceLock {
public:
    virtual ~InstanceLock() = default;

    // False only when another instance holds the lock. Calling it again while held returns true.
    virtual bool TryAcquire() = 0;
    // Gives the lock up; a later TryAcquire (here or in another instance) can take it again.
    virtual void Release() = 0;
    virtual bool IsHeld() const = 0;
};

}  // namespace tovrik::platform
