// A picture as the bytes of a 24-bit BMP file, so that a caller can put it in place the safe way
// (written to a temporary file and renamed) like any other file it replaces.
#pragma once

#include "image/Bitmap.h"

#include <string>

namespace tovrik::image {

// Bottom row first, rows padded to four bytes, blue-green-red: what every bitmap reader takes.
std::string EncodeBmp24(const Bitmap& picture);

}  // namespace tovrik::image
