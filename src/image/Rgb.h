// A colour as the platform hands it out: 8 bits each of red, green and blue.
#pragma once

#include <cstdint>

namespace tovrik::platform {

struct Rgb {
    uint8_t nRed = 0;
    uint8_t nGreen = 0;
    uint8_t nBlue = 0;
    bool operator==(const Rgb&) const = default;
};

}  // namespace tovrik::platform
