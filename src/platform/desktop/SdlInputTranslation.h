// SDL's keyboard and mouse events in the terms of WindowListener: 8-bit character codes and the
// four mouse buttons.
#pragma once

#include "platform/WindowListener.h"

#include <SDL.h>

#include <optional>
#include <vector>

namespace tovrik::platform {

// The code of a key that types no text (Escape, Enter, Backspace, Tab), if it is one.
std::optional<int> ControlKeyCode(const SDL_KeyboardEvent& key);
// Alt+Enter, the full-screen switch.
bool IsFullScreenToggle(const SDL_KeyboardEvent& key);
// The 8-bit codes of typed UTF-8 text; characters beyond 8 bits are dropped.
std::vector<int> TextCharCodes(const char* utf8);
MouseButton TranslateMouseButton(uint8_t sdlButton);

}  // namespace tovrik::platform
