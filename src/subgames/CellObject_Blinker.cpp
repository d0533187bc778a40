/*
 * Moves only the good cell, the paddle, straight to its goal each step.
 */
#include "subgames/CellObject_Blinker.h"

namespace tovrik {

void CellObject_Blinker::Update() {
    if (!m_bGoodCell) return;
    xpos = XGoal;
    ypos = YGoal;
}

}  // namespace tovrik
