// A blinker cell: a brick of the wall, or the paddle the player steers (the good cell). Bricks stand
// still; the paddle jumps to its goal at each step.
#pragma once

#include "subgames/SteeredCellObject.h"

namespace tovrik {

class CellObject_Blinker final : public SteeredCellObject {
public:
    // One step: the paddle goes to its goal; a brick does not move.
    void Update();
};

}  // namespace tovrik
