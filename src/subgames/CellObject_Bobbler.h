// A bobbler cell: a good or a bad cell that drifts across the play field and bounces off its edges.
#pragma once

#include "subgames/CellObject.h"

namespace tovrik {

class CellObject_Bobbler final : public CellObject {
public:
    // Reseeds the random numbers (mixed with the cell's number) and takes the cell's random speeds:
    // -4 to 4 pixels a tick across, -5 to 5 up and down.
    explicit CellObject_Bobbler(int16_t number = 0);

    // One movement step. A speed keeps its random value until the cell first touches a matching
    // edge; from then on it is 10 (across) or 8 (up and down) pixels a tick, turning at each edge.
    void Update();

    int16_t m_nStepX = 0;
    int16_t m_nStepY = 0;
};

}  // namespace tovrik
