/*
 * Turns SDL input into the game's terms: control keys and the Alt+Enter switch from key events,
 * 8-bit codes from UTF-8 text, and the game's mouse buttons from SDL button numbers.
 */
#include "platform/desktop/SdlInputTranslation.h"

namespace tovrik::platform {

std::optional<int> ControlKeyCode(const SDL_KeyboardEvent& key) {
    switch (key.keysym.sym) {
        case SDLK_ESCAPE: return kKeyEscape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return kKeyEnter;
        case SDLK_BACKSPACE: return kKeyBackspace;
        case SDLK_TAB: return kKeyTab;
        case SDLK_F2: return kKeyF2;
        case SDLK_F3: return kKeyF3;
        case SDLK_F5: return kKeyF5;
        default: return std::nullopt;
    }
}

bool IsFullScreenToggle(const SDL_KeyboardEvent& key) {
    // With repeat == 0, holding Alt+Enter switches only once.
    return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) &&
           (key.keysym.mod & KMOD_ALT) != 0 && key.repeat == 0;
}

std::vector<int> TextCharCodes(const char* utf8) {
    std::vector<int> codes;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0) {
        if (*p < 0x80) {
            codes.push_back(*p++);
        } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            const int code = (*p & 0x1F) << 6 | (p[1] & 0x3F);
            if (code < 0x100) codes.push_back(code);
            p += 2;
        } else {
            // A longer sequence: skip the lead byte and its continuation bytes.
            ++p;
            while ((*p & 0xC0) == 0x80) ++p;
        }
    }
    return codes;
}

MouseButton TranslateMouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return MouseButton::Left;
        case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
        case SDL_BUTTON_RIGHT: return MouseButton::Right;
        default: return MouseButton::Other;
    }
}

}  // namespace tovrik::platform
