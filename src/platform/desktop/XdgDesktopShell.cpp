/*
 * Starts the opener program with the address as its only argument and detaches it, so HandOver
 * returns without waiting for the program; a failed start is warned about and reported as false.
 */
#include "platform/desktop/XdgDesktopShell.h"

#include "core/Diagnostics.h"
#include "platform/desktop/ChildProcess.h"

#include <cstring>

namespace tovrik::platform {

XdgDesktopShell::XdgDesktopShell(std::string strOpener) : m_strOpener(std::move(strOpener)) {}

bool XdgDesktopShell::HandOver(std::string_view address) {
    ChildProcess opener({m_strOpener, std::string(address)}, ChildProcess::Output::Inherit);
    if (!opener.IsStarted()) {
        // StartError holds an errno value, which strerror turns into the system's text.
        diag::Warn("web address {:?}: cannot start {}: {}", address, m_strOpener,
                   std::strerror(opener.StartError()));
        return false;
    }
    opener.Detach();
    return true;
}

}  // namespace tovrik::platform
