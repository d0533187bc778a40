/*
 * Records every handed-over address in order and always reports success; nothing is started.
 */
#include "platform/headless/HeadlessDesktopShell.h"

namespace tovrik::platform {

bool HeadlessDesktopShell::HandOver(std::string_view address) {
    m_vecOpened.emplace_back(address);
    return true;
}

}  // namespace tovrik::platform
