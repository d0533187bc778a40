// Message boxes on the desktop, through SDL's own message box window.
#pragma once

#include "platform/MessageBoxes.h"

namespace tovrik::platform {

class SdlMessageBoxes final : public MessageBoxes {
public:
    MessageBoxAnswer Show(std::string_view title, std::string_view text,
                          MessageBoxButtons buttons) override;
};

}  // namespace tovrik::platform
