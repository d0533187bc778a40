#include "subgames/CellObject_BBall.h"

#include "core/GameArea.h"
#include "core/Numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tovrik {
namespace {

// The game's own pi, kept as it is because the turns follow from it: the tangent of 90 and of 270
// degrees comes out large and positive (the steepest step, not a sign flip), and an exact diagonal
// falls a hair short of its 45-degree mark (314.99996 below a brick's corner: on across, not back).
constexpr double kPi = 3.14159;
constexpr double kSteepest = 2.0;

struct Point {
    int32_t x;
    int32_t y;
};

std::array<Point, 4> Corners(const GameObject& object) {
    const int32_t x = object.xpos;
    const int32_t y = object.ypos;
    return {{{x, y}, {x + object.width, y}, {x, y + object.height}, {x + object.width, y + object.height}}};
}

bool OnAnyCorner(GameObject& object, const std::array<Point, 4>& corners) {
    return std::any_of(corners.begin(), corners.end(), [&](const Point& corner) {
        return object.AreWeOnTheObject(static_cast<int16_t>(corner.x), static_cast<int16_t>(corner.y));
    });
}

// Off a brick, the ball turns back across when it is within 45 degrees of level with the corner.
bool TurnsBackOffBrick(double angle) { return angle >= 315 || angle <= 45 || (135 <= angle && angle < 225); }

}  // namespace

void CellObject_BBall::Update() {
    bool bounced = false;
    if (xpos <= 0) {
        m_nStepX = kSpeed;
        bounced = true;
    } else if (xpos + width >= kGameWidth) {
        m_nStepX = -kSpeed;
        bounced = true;
    }
    if (ypos <= 0) {
        m_nStepY = kSpeed;
        bounced = true;
    } else if (ypos + height >= kGameHeight) {
        m_bInGutter = true;
        m_nStepY = -kSpeed;
    }
    xpos = static_cast<int16_t>(xpos + m_nStepX);
    ypos = static_cast<int16_t>(ypos + m_nStepY);
    if (bounced) Interpret("runsound bounce");
}

// All eight corners are tried, so a brick smaller than the ball is found as well as a larger one.
bool CellObject_BBall::DidWeHitCell(GameObject& co) {
    const bool ballCornerOnCell = OnAnyCorner(co, Corners(*this));
    const bool cellCornerOnBall = OnAnyCorner(*this, Corners(co));
    return ballCornerOnCell || cellCornerOnBall;
}

// An object standing exactly on the paddle line counts as a brick here but takes the paddle's turn
// in ChangeDirection.
double CellObject_BBall::DirectionAngle(int32_t dx, int32_t dy, int16_t coY) {
    if (dx == 0) return dy < 0 && coY <= kPaddleLine ? 270 : 90;
    const double d = std::atan(static_cast<double>(dy) / dx) * 180 / kPi;
    if (dx < 0) return 180 + d;
    return d < 0 ? 360 + d : d;
}

// The vertical step is 10 times the tangent of the angle, at most 20 either way and never 0; the
// horizontal step is 10, its direction set by the brick rule or the paddle rule.
void CellObject_BBall::ChangeDirection(GameObject& co, int16_t) {
    const int32_t dx = xpos - co.xpos;
    const int32_t dy = co.ypos - ypos;
    const double angle = DirectionAngle(dx, dy, co.ypos);
    const double t = std::clamp(std::tan(angle / 180 * kPi), -kSteepest, kSteepest);
    m_nStepY = static_cast<int16_t>(RoundHalfEven(kSpeed * t));
    if (m_nStepY == 0) m_nStepY = t <= 0 ? -1 : 1;
    m_nStepX = kSpeed;
    if (co.ypos < kPaddleLine) {
        if (TurnsBackOffBrick(angle)) m_nStepX = static_cast<int16_t>(-m_nStepX);
    } else {
        // Off the paddle a ball above its corner leaves upward: to the right when it is right of
        // the corner, to the left otherwise.
        if (angle <= 90) m_nStepY = static_cast<int16_t>(-m_nStepY);
        if (angle >= 90) m_nStepX = static_cast<int16_t>(-m_nStepX);
    }
    Interpret("runsound bounce");
}

void CellObject_BBall::ResetBall() {
    m_bInGutter = false;
    m_nStepX = kSpeed;
    m_nStepY = kSpeed;
    xpos = kStartX;
    ypos = kStartY;
}

}  // namespace tovrik
