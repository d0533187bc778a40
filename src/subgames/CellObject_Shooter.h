// A shooter cell: an enemy of the formation or the player's shooter at the bottom.
//
// An enemy sways to the right of its formation point and back, and now and then fires; once hit it
// counts the ticks until the play area hides it. The player's shooter (the good cell) simply goes
// where the pointer last was (its goal).
#pragma once

#include "subgames/SteeredCellObject.h"

namespace tovrik {

class CellObject_Shooter final : public SteeredCellObject {
public:
    // Draws the sway step (3, 4 or 5 pixels a tick) from the random numbers as they stand.
    CellObject_Shooter();

    // One step. For an enemy, true when it fires this tick (from its new place). The random numbers
    // are reseeded from the clock mixed with salt, so enemies stepping in the same instant differ.
    bool Update(uint64_t salt);

    int16_t m_nSwayOffset = 0;
    int16_t m_nSwayStep = 0;
    bool m_bSwayRight = true;
    int16_t m_nSwayLimit = 150;
    // One chance in this many a tick to fire.
    int16_t m_nFireChance = 150;
};

}  // namespace tovrik
