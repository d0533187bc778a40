// A named rectangle of a frame, in the frame's own coordinates; its name becomes part of the action
// string when the pointer is on it.
#pragma once

#include <cstdint>
#include <string>

namespace tovrik {

struct Region {
    std::string Name;
    int16_t X1 = 0;
    int16_t Y1 = 0;
    int16_t X2 = 0;
    int16_t Y2 = 0;
    // The line of the region file that names it, for reports.
    int nSourceLine = 0;

    bool AreWeInRegion(int16_t x, int16_t y) const { return X1 <= x && x < X2 && Y1 <= y && y < Y2; }
};

}  // namespace tovrik
