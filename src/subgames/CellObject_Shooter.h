// A shooter cell: an enemy of the formation or the player's shooter at the bottom.
//
// An enemy sways to the right of its formation point and back, and now and then fires; once hit it
// counts the ticks until the play area hides it. The player's shooter simply goes where the pointer
// last was (its goal).
#pragma once

#include "subgames/CellObject.h"

namespace tovrik {

class CellObject_Shooter final : public CellObject {
public:
    // A hit enemy is hidden when its count passes this; the count stops one past it, since nothing
    // reads it once the enemy is hidden (it would otherwise run past the 16-bit range in a long game).
    static constexpr int16_t kTicksToDie = 45;

    // Draws the sway step (3, 4 or 5 pixels a tick) from the random numbers as they stand.
    CellObject_Shooter();

    using CellObject::TurnOn;
    // The size of the field is kept for nothing else; the enemy gets its fire chance and is switched on.
    void TurnOn(int16_t xMax, int16_t yMax);
    void SetGoal(int16_t x, int16_t y);
    void SetGoodCell(bool NewVal) { m_bGoodCell = NewVal; }
    bool IsGoodCell() const { return m_bGoodCell; }

    // One step. For an enemy, true when it fires this tick (from its new place). The random numbers
    // are reseeded from the clock mixed with salt, so enemies stepping in the same instant differ.
    bool Update(uint64_t salt);
    // A tick of a hit enemy's count; true when it is time to hide it.
    bool CountExpiredTick();

    int16_t XGoal = 0;
    int16_t YGoal = 0;
    bool m_bGoodCell = false;
    // 0 while the enemy is unharmed; the ticks since it was hit.
    int16_t m_nExpiredTicks = 0;
    int16_t m_nSwayOffset = 0;
    int16_t m_nSwayStep = 0;
    bool m_bSwayRight = true;
    int16_t m_nSwayLimit = 150;
    // One chance in this many a tick to fire.
    int16_t m_nFireChance = 150;
    int16_t m_nXMax = 0;
    int16_t m_nYMax = 0;
};

}  // namespace tovrik
