// The open action without a desktop: the addresses that passed the rule are recorded, nothing opens.
#pragma once

#include "platform/DesktopShell.h"

#include <string>
#include <vector>

namespace tovrik::platform {

class HeadlessDesktopShell final : public DesktopShell {
public:
    const std::vector<std::string>& OpenedAddresses() const { return m_vecOpened; }

protected:
    bool HandOver(std::string_view address) override;

private:
    std::vector<std::string> m_vecOpened;
};

}  // namespace tovrik::platform
