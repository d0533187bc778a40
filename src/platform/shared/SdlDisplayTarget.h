// What the renderer-based graphics device needs of the window it draws into: the mapping of the
// game picture onto it, the switch into and out of the display mode (full screen or not), and
// whether anybody looks at it.
#pragma once

#include "platform/ViewportMapping.h"

namespace tovrik::platform {

class SdlDisplayTarget {
public:
    virtual ~SdlDisplayTarget() = default;
    virtual ViewportMapping Mapping() const = 0;
    virtual void EnterDisplayMode() = 0;
    virtual void LeaveDisplayMode() = 0;
    // False for a screen in memory that nobody sees: the frame texture alone then holds the
    // presented frame, and the renderer does not draw it anywhere.
    virtual bool IsSeen() const { return true; }
};

}  // namespace tovrik::platform
