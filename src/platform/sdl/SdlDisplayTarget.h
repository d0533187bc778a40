// What the renderer-based graphics device needs of the window it draws into: the mapping of the
// game picture onto it, and the switch into and out of the display mode (full screen or not).
#pragma once

#include "platform/ViewportMapping.h"

namespace tovrik::platform {

class SdlDisplayTarget {
public:
    virtual ~SdlDisplayTarget() = default;
    virtual ViewportMapping Mapping() const = 0;
    virtual void EnterDisplayMode() = 0;
    virtual void LeaveDisplayMode() = 0;
};

}  // namespace tovrik::platform
