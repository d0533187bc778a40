// The desktop's open action through its opener program (xdg-open): started without a shell, the
// address as its one argument, and left running on its own.
#pragma once

#include "platform/DesktopShell.h"

#include <string>

namespace tovrik::platform {

class XdgDesktopShell final : public DesktopShell {
public:
    // opener: the program to start, looked up on PATH when it holds no "/".
    explicit XdgDesktopShell(std::string strOpener = "xdg-open");

protected:
    bool HandOver(std::string_view address) override;

private:
    std::string m_strOpener;
};

}  // namespace tovrik::platform
