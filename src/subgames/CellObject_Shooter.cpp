/*
 * Steps a shooter cell: the player's goes to its goal, and an enemy sways beside its point and may
 * fire.
 */
#include "subgames/CellObject_Shooter.h"

#include "core/Numbers.h"
#include "core/Random.h"
#include "subgames/SubgameRandom.h"

namespace tovrik {

CellObject_Shooter::CellObject_Shooter()
    : m_nSwayStep(static_cast<int16_t>(RoundHalfEven(2 * Random().Next() + 3))) {}

bool CellObject_Shooter::Update(uint64_t salt) {
    if (m_bGoodCell) {
        xpos = XGoal;
        ypos = YGoal;
        return false;
    }
    // The place uses the offset from before this tick's change, so the drawn sway lags one step.
    xpos = static_cast<int16_t>(XGoal + m_nSwayOffset);
    ypos = YGoal;
    m_nSwayOffset = static_cast<int16_t>(m_nSwayOffset + (m_bSwayRight ? m_nSwayStep : -m_nSwayStep));
    // With step 4 and limit 150 the offset runs 0, 4, …, 148, 152, then turns back at 152. It
    // turns again once it reaches 0 or below.
    if (m_nSwayOffset >= m_nSwayLimit || m_nSwayOffset <= 0) m_bSwayRight = !m_bSwayRight;
    ReseedFromClock(salt);
    // Rounding half to even gives 1 only for products above 0.5 and below 1.5.
    return RoundHalfEven(Random().Next() * m_nFireChance) == 1;
}

}  // namespace tovrik
