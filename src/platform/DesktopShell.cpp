/*
 * Checks a web address against the openable rule before handing it to the backend's opener, and
 * reports each refusal.
 */
#include "platform/DesktopShell.h"

#include "core/Diagnostics.h"
#include "core/Text.h"

#include <algorithm>
#include <array>

namespace tovrik::platform {
namespace {

constexpr std::array<std::string_view, 3> kOpenableSchemes = {"http:", "https:", "mailto:"};

bool IsControlCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    // C0 controls and DEL; bytes above 0x7f pass.
    return code < 0x20 || code == 0x7f;
}

}  // namespace

bool DesktopShell::IsOpenableWebAddress(std::string_view address) {
    const bool bKnownScheme =
        std::any_of(kOpenableSchemes.begin(), kOpenableSchemes.end(), [&](std::string_view scheme) {
            // Longer than the scheme, so a bare "http:" is refused.
            return address.size() > scheme.size() && StartsWithNoCase(address, scheme);
        });
    return bKnownScheme && std::none_of(address.begin(), address.end(), IsControlCharacter);
}

bool DesktopShell::OpenWebAddress(std::string_view address) {
    if (!IsOpenableWebAddress(address)) {
        // {:?} prints the address escaped, so control characters in a refused address cannot
        // garble the report.
        diag::Warn("web address {:?}: refused, only http:, https: and mailto: addresses are opened",
                   address);
        return false;
    }
    return HandOver(address);
}

}  // namespace tovrik::platform
