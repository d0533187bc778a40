// The blinker's ball: it flies in steps of whole pixels, bounces off the sides and the top of the
// field, falls into the gutter at the bottom and takes a new direction from what it hits.
#pragma once

#include "subgames/CellObject.h"

namespace tovrik {

class CellObject_BBall final : public CellObject {
public:
    static constexpr int16_t kStartX = 300;
    static constexpr int16_t kStartY = 300;
    static constexpr int16_t kSpeed = 10;
    // Objects above this line are bricks of the wall; below it, the paddle.
    static constexpr int16_t kPaddleLine = 400;

    // One step: bounces at the sides and the top ("runsound bounce"), marks the gutter at the
    // bottom (silently) and moves.
    void Update();
    // Whether the ball and co overlap: a corner of either lies on the other's picture.
    bool DidWeHitCell(GameObject& co);
    // Sends the ball off co by where their top-left corners lie to each other; plays "bounce".
    // velocityX is always 1 and has no effect.
    void ChangeDirection(GameObject& co, int16_t velocityX);
    bool DidWeHitTheGutter() const { return m_bInGutter; }
    // Back at the start: (300, 300), down and to the right, out of the gutter.
    void ResetBall();

    // The angle from co's corner to the ball's, in degrees from 0 to below 360, with y growing
    // upwards. Straight above or below a corner is 90, except 270 below a brick's.
    static double DirectionAngle(int32_t dx, int32_t dy, int16_t coY);

    // Pixels a tick; y grows downwards.
    int16_t m_nStepX = kSpeed;
    int16_t m_nStepY = kSpeed;
    // The ball touched the bottom edge since the last reset.
    bool m_bInGutter = false;
};

}  // namespace tovrik
