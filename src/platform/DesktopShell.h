// The desktop's open action for a web address: the player's browser or mail program takes over.
//
// Only http:, https: and mailto: addresses are handed over. Anything else (another scheme, an
// address that starts with "-" and would read as an option, control characters) is refused with a
// report. Whether and where a browser opens is the desktop's affair: failures are reported through
// diagnostics, never to the player, and the game goes on at once.
#pragma once

#include <string_view>

namespace tovrik::platform {

class DesktopShell {
public:
    virtual ~DesktopShell() = default;

    // Hands the address, unchanged, to the desktop. True when it was handed over; false when it was
    // refused or the opener could not be started (both reported). Never waits for the opener.
    bool OpenWebAddress(std::string_view address);

    // The rule above: an http:, https: or mailto: scheme (any letter case) and no control character.
    static bool IsOpenableWebAddress(std::string_view address);

protected:
    // Starts the backend's opener for an address that passed the rule.
    virtual bool HandOver(std::string_view address) = 0;
};

}  // namespace tovrik::platform
