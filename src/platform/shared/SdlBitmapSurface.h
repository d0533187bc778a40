// Bridges between our Bitmaps (0x00RRGGBB rows) and SDL surfaces.
#pragma once

#include "image/Bitmap.h"
#include "platform/shared/SdlHandles.h"

#include <memory>
#include <optional>

namespace tovrik::platform {

// An SDL surface over the bitmap's own pixels (no copy); valid while the bitmap lives and keeps
// its size. SDL only reads it where a const bitmap is given.
SdlSurfacePtr SurfaceViewOf(const image::Bitmap& bitmap);
// A copy of any SDL surface as a bitmap (alpha and colour keys dropped); none when SDL cannot
// convert it.
// The surface's own blend mode and colour key are switched off.
std::optional<image::Bitmap> BitmapFromSurface(SDL_Surface& surface);
// The icon surface for SDL_SetWindowIcon: the program's icon with its clear pixels keyed out.
SdlSurfacePtr MakeIconSurface();

}  // namespace tovrik::platform
