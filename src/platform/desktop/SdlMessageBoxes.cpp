/*
 * Shows a modal SDL message box with either an OK button or No and Yes buttons, and maps the id of
 * the pressed button back to an answer.
 */
#include "platform/desktop/SdlMessageBoxes.h"

#include <SDL.h>
#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <string>

namespace tovrik::platform {

MessageBoxAnswer SdlMessageBoxes::Show(std::string_view title, std::string_view text,
                                       MessageBoxButtons buttons) {
    // These copies give SDL strings that end in a NUL, which a string_view need not have.
    const std::string titleText(title);
    const std::string bodyText(text);
    constexpr int kOk = 1, kYes = 2, kNo = 3;
    const std::array<SDL_MessageBoxButtonData, 1> okButtons{{
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kOk, "OK"},
    }};
    // In a Yes/No box, Escape picks No and Enter picks Yes; in an OK box, both pick OK.
    const std::array<SDL_MessageBoxButtonData, 2> yesNoButtons{{
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
    }};
    const bool yesNo = buttons == MessageBoxButtons::YesNo;
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = titleText.c_str();
    data.message = bodyText.c_str();
    data.numbuttons = yesNo ? static_cast<int>(yesNoButtons.size()) : 1;
    data.buttons = yesNo ? yesNoButtons.data() : okButtons.data();

    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        // No display to show it on: say it where a person may still read it.
        fmt::print(stderr, "messagebox: {}: {}\n", title, text);
        // The answer then comes from DefaultAnswer for these buttons, as if the box had been
        // shown.
        return DefaultAnswer(buttons);
    }
    switch (pressed) {
        case kYes: return MessageBoxAnswer::Yes;
        case kNo: return MessageBoxAnswer::No;
        case kOk: return MessageBoxAnswer::Ok;
        // Closing the box without pressing a button gives No in a Yes/No box and Ok otherwise.
        default: return yesNo ? MessageBoxAnswer::No : MessageBoxAnswer::Ok;  // closed
    }
}

}  // namespace tovrik::platform
