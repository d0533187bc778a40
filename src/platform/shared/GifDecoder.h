// GIF pictures through giflib: the first image of the file, every size checked before it is used.
#pragma once

#include "image/Bitmap.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tovrik::platform {

// The first image at its own size, each pixel the colour its index names (a transparent index
// keeps its colour); none with the reason when the file is refused or damaged.
std::optional<image::Bitmap> DecodeGif(std::span<const uint8_t> bytes, std::string& errorText);

}  // namespace tovrik::platform
