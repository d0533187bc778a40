// Where a frame is drawn. A frames file gives each frame an X and a Y position code:
//   "120"        that coordinate itself (in the coordinates of the object's position)
//   "stable"     at the object's position (code -1)
//   "stable+5"   5 pixels on from the object's position, at every step (code -5)
//   "3+4"        the coordinate 7
//   "10\200"     coordinate 10, and the whole composed object is 200 wide
//   "stable/200" at the object's position, and the whole object is 200 wide
// A negative code -N places the frame N pixels on from the object's position; -1 is "stable".
#pragma once

#include <cstdint>
#include <string_view>

namespace tovrik {

struct PositionCode {
    int32_t nScreen = 0;
    // The size of the whole composed object, when the code gives one; 0 otherwise.
    int32_t nFrameSetSize = 0;
    // "stable+0": on an X line it cannot be told from the absolute coordinate 0.
    bool bStablePlusZero = false;
};

// Reads a position code; a DataError (source, line) names text that is not a number.
PositionCode ParsePositionCode(std::string_view text, std::string_view source, int line);

// The coordinate a code gives against the object's coordinate base.
constexpr int32_t ResolveFramePosition(int32_t base, int32_t code) {
    if (code == -1) return base;
    if (code < 0) return base - code;
    return code;
}

}  // namespace tovrik
