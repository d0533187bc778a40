// A cell that the play area steers: it has a goal that the rules set (where it goes, or for a shot,
// where it was fired from) and is a good cell (the player's side: the paddle, the player's shooter,
// a player's shot) or a bad one. Cells that can be hit (bricks, enemies) count the ticks since the hit
// until the play area hides them.
#pragma once

#include "subgames/CellObject.h"

#include <cstdint>

namespace tovrik {

class SteeredCellObject : public CellObject {
public:
    // A hit cell is hidden at the tick its count goes above this.
    static constexpr int16_t kHitCellTicks = 45;

    void SetGoal(int16_t x, int16_t y) {
        XGoal = x;
        YGoal = y;
    }
    void SetGoodCell(bool NewVal) { m_bGoodCell = NewVal; }
    bool IsGoodCell() const { return m_bGoodCell; }

    // Counts a tick since the hit; true when it is time to hide the cell. The count stops one past
    // the limit, since nothing reads it once the cell is hidden (it would otherwise run past the
    // 16-bit range in a long game).
    bool CountHitTick() {
        if (m_nExpiredTicks <= kHitCellTicks) ++m_nExpiredTicks;
        return m_nExpiredTicks > kHitCellTicks;
    }

    int16_t XGoal = 0;
    int16_t YGoal = 0;
    bool m_bGoodCell = false;
    // Ticks since the cell was hit (bricks and enemies).
    int16_t m_nExpiredTicks = 0;
};

}  // namespace tovrik
