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

// The game's transparent colour: pixels of it are not drawn, decide hit tests, are cut out of the
// photo and are see-through in the role model's window.
inline constexpr Rgb kTransparentColour{200, 200, 200};

}  // namespace tovrik::image
