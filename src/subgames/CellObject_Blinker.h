// A blinker cell: a brick of the wall, or the paddle the player steers. Bricks stand still; the
// paddle jumps to its goal at each step.
#pragma once

#include "subgames/CellObject.h"

namespace tovrik {

class CellObject_Blinker final : public CellObject {
public:
    void SetGoal(int16_t x, int16_t y);
    void SetGoodCell(bool NewVal) { m_bGoodCell = NewVal; }
    // One step: the paddle goes to its goal; a brick does not move.
    void Update();

    // Where the paddle goes at its next step.
    int16_t XGoal = 0;
    int16_t YGoal = 0;
    // The paddle, which moves; a brick does not.
    bool m_bGoodCell = false;
    // Ticks since the brick was hit.
    int16_t m_nExpiredTicks = 0;
};

}  // namespace tovrik
