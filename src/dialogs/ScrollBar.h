// A scroll bar of the widget kit: a trough with an arrow button at each end and a thumb. Values run
// from 0 to the maximum; an arrow steps by one, a click in the trough moves the thumb there. A
// disabled bar shows its arrows grey and no thumb, and ignores clicks.
#pragma once

#include "image/Bitmap.h"

#include <optional>

namespace tovrik::dialogs {

inline constexpr int kScrollBarThickness = 17;

struct ScrollBar {
    image::PixelRect rect;
    bool bHorizontal = true;
    bool bEnabled = false;
    int nMax = 0;
    int nValue = 0;

    void Draw(image::Bitmap& picture) const;
    // The value a click at (x, y) asks for; none when the click is not on the (enabled) bar.
    std::optional<int> ValueAt(int x, int y) const;
};

}  // namespace tovrik::dialogs
