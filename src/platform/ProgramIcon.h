// The program's icon, drawn in code: a red cross on a white disc with a blue rim, 32 x 32 pixels.
// The backends give it to the game window and to the windows shown in the task bar; pixels of
// kProgramIconClear lie outside the disc and are see-through.
#pragma once

#include "image/Bitmap.h"

namespace tovrik::platform {

inline constexpr image::Rgb kProgramIconClear{255, 0, 255};

image::Bitmap MakeProgramIcon();

}  // namespace tovrik::platform
