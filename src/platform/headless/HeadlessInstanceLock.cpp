/*
 * Takes the lock only when it is free here and no other instance is simulated; a second call while
 * held stays true.
 */
#include "platform/headless/HeadlessInstanceLock.h"

namespace tovrik::platform {

bool HeadlessInstanceLock::TryAcquire() {
    if (!m_bHeld && !m_bHeldElsewhere) {
        m_bHeld = true;
    }
    return m_bHeld;
}

}  // namespace tovrik::platform
