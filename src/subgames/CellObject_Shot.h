// A shot of the shooter: ten are made once and shared by the player (shots fly up) and the enemies
// (shots fly down). A free shot is an invisible one. A shot that hits something shows its "bad"
// state two more ticks and is hidden at the third.
#pragma once

#include "subgames/CellObject.h"

namespace tovrik {

class CellObject_Shot final : public CellObject {
public:
    // The life count of a shot that is not being destroyed.
    static constexpr int16_t kNotCounting = 100;

    using CellObject::TurnOn;
    void TurnOn(int16_t xMax, int16_t yMax);
    // Where the shot is fired from.
    void SetGoal(int16_t x, int16_t y);
    void SetGoodCell(bool NewVal) { m_bGoodCell = NewVal; }
    bool IsGoodCell() const { return m_bGoodCell; }

    // Ready to fly again: back at its start, state "default".
    void Reset();
    // One step of its flight; a finished or destroyed shot is hidden (and so free again).
    void Update();

    bool GettingDestroyed() const { return m_bGettingDestroyed; }
    // Setting it, to any value, gives the shot two more ticks; true shows its "bad" state.
    void SetGettingDestroyed(bool value);

    bool m_bGoodCell = false;
    int16_t m_nStartX = 0;
    int16_t m_nStartY = 0;
    int16_t m_nTravelled = 0;
    int16_t m_nSpeed = 12;
    // An enemy's shot is finished below this.
    int16_t m_nLimitY = 600;
    // Ticks left to show a destroyed shot.
    int16_t m_nLifeTicks = kNotCounting;
    int16_t m_nXMax = 0;
    int16_t m_nYMax = 0;

private:
    bool m_bGettingDestroyed = false;
};

}  // namespace tovrik
