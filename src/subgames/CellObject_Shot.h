// A shot of the shooter: ten are made once and shared by the player (shots fly up) and the enemies
// (shots fly down). A free shot is an invisible one. A shot that hits something shows its "bad"
// state two more ticks and is hidden at the third. Its goal is where it was fired from (its start);
// a good shot is the player's.
#pragma once

#include "core/GameArea.h"
#include "subgames/SteeredCellObject.h"

namespace tovrik {

class CellObject_Shot final : public SteeredCellObject {
public:
    // The life count of a shot that is not being destroyed.
    static constexpr int16_t kNotCounting = 100;

    // Ready to fly again: back at its start, state "default".
    void Reset();
    // One step of its flight; a finished or destroyed shot is hidden (and so free again).
    void Update();

    bool GettingDestroyed() const { return m_bGettingDestroyed; }
    // Setting it, to any value, gives the shot two more ticks; true shows its "bad" state.
    void SetGettingDestroyed(bool value);

    int16_t m_nTravelled = 0;
    int16_t m_nSpeed = 12;
    // An enemy's shot is finished below this.
    int16_t m_nLimitY = kGameHeight;
    // Ticks left to show a destroyed shot.
    int16_t m_nLifeTicks = kNotCounting;

private:
    bool m_bGettingDestroyed = false;
};

}  // namespace tovrik
