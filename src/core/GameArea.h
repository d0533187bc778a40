// The game area: the picture every screen is drawn in, 800 x 600 game pixels. Positions of objects
// and of the pointer, frames and the subgames' fields are all measured in its pixels.
#pragma once

#include <cstdint>

namespace tovrik {

inline constexpr int16_t kGameWidth = 800;
inline constexpr int16_t kGameHeight = 600;

}  // namespace tovrik
