// What the options, age-group and safe mode dialogs share: an Ok button (pictures 1 and 2), the
// title-bar buttons (3 to 8), and one way out that both Ok and the close button take.
#pragma once

#include "dialogs/DialogForm.h"

#include <string>

namespace tovrik::dialogs {

class Launch;

class OkDialog : public DialogForm {
public:
    OkDialog(std::string name, int width, int height, int okTop, Launch& launch);

    // Ok and the close button.
    virtual void Confirm() = 0;

protected:
    Launch& m_launch;
};

}  // namespace tovrik::dialogs
