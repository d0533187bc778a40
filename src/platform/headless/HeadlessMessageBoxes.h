// Message boxes without a screen: printed to standard error as "messagebox: TITLE: TEXT" and
// answered with the default button.
#pragma once

#include "platform/MessageBoxes.h"

namespace tovrik::platform {

class HeadlessMessageBoxes final : public MessageBoxes {
public:
    MessageBoxAnswer Show(std::string_view title, std::string_view text,
                          MessageBoxButtons buttons) override;
};

}  // namespace tovrik::platform
