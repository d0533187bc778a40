// A colour of a picture: 8 bits each of red, green and blue.
#pragma once

#include <cstdint>

namespace tovrik::image {

struct Rgb {
    uint8_t nRed = 0;
    uint8_t nGreen = 0;
    uint8_t nBlue = 0;
    bool operator==(const Rgb&) const = default;
};

}  // namespace tovrik::image
