#include "subgames/CellObject_Bobbler.h"

#include "core/GameArea.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "subgames/SubgameRandom.h"

namespace tovrik {
namespace {

int16_t RandomStep(double range) { return static_cast<int16_t>(RoundHalfEven(2 * range * Random().Next() - range)); }

// The step along one axis after the edge rule: away from the near edge at the edge speed.
int16_t BouncedStep(int16_t position, int16_t size, int16_t field, int16_t step, int16_t edgeSpeed) {
    if (position <= 0) return edgeSpeed;
    if (position + size >= field) return static_cast<int16_t>(-edgeSpeed);
    return step;
}

}  // namespace

CellObject_Bobbler::CellObject_Bobbler(int16_t number) {
    ReseedFromClock(static_cast<uint64_t>(number));
    m_nStepX = RandomStep(4);
    m_nStepY = RandomStep(5);
}

void CellObject_Bobbler::Update() {
    m_nStepX = BouncedStep(xpos, width, kGameWidth, m_nStepX, 10);
    m_nStepY = BouncedStep(ypos, height, kGameHeight, m_nStepY, 8);
    xpos = static_cast<int16_t>(xpos + m_nStepX);
    ypos = static_cast<int16_t>(ypos + m_nStepY);
}

}  // namespace tovrik
