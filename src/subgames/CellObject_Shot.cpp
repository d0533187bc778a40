/*
 * Moves a shared shot up or down from its start and counts down a destroyed shot's last ticks.
 */
#include "subgames/CellObject_Shot.h"

#include "core/GameArea.h"

namespace tovrik {

void CellObject_Shot::Reset() {
    m_nTravelled = 0;
    // This sets the life count to 2, so it must come before the life count is set back to
    // kNotCounting.
    SetGettingDestroyed(false);
    m_nSpeed = 12;
    m_nLifeTicks = kNotCounting;
    GameObject::ProcessState("default");
    m_nLimitY = kGameHeight;
}

void CellObject_Shot::SetGettingDestroyed(bool value) {
    m_bGettingDestroyed = value;
    if (value) GameObject::ProcessState("bad");
    // Happens for either value, which is why Reset overwrites it afterwards.
    m_nLifeTicks = 2;
}

void CellObject_Shot::Update() {
    if (m_nLifeTicks == 0) {
        Visible = false;
        m_nLifeTicks = kNotCounting;
        return;
    }
    // Only a destroyed shot counts down: 2, 1, 0, then the next step hides it. Otherwise the count
    // stays at kNotCounting.
    if (m_bGettingDestroyed) --m_nLifeTicks;
    xpos = XGoal;
    bool finished = false;
    if (m_bGoodCell) {
        ypos = static_cast<int16_t>(YGoal - m_nTravelled);
        // A player's shot is finished once it would pass above the top of the field (y below 0).
        finished = YGoal < m_nTravelled;
    } else {
        ypos = static_cast<int16_t>(YGoal + m_nTravelled);
        finished = ypos > m_nLimitY;
    }
    if (finished) {
        Visible = false;
    } else {
        // Distance grows only while the shot is still flying; a hidden shot keeps its last value
        // until Reset.
        m_nTravelled = static_cast<int16_t>(m_nTravelled + m_nSpeed);
    }
}

}  // namespace tovrik
