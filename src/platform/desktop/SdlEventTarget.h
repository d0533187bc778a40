// A window of the desktop backend as its window system sees it: SDL events with its window id
// are handed to it.
#pragma once

#include "platform/Window.h"

#include <SDL.h>

namespace tovrik::platform {

class SdlEventTarget {
public:
    virtual ~SdlEventTarget() = default;
    // The listener may destroy the window from inside: nothing may touch the window after the
    // event was delivered.
    virtual void HandleSdlEvent(const SDL_Event& event) = 0;
};

}  // namespace tovrik::platform
