#include "dialogs/OkDialog.h"

#include "dialogs/DialogPictures.h"

namespace tovrik::dialogs {

OkDialog::OkDialog(std::string name, int width, int height, int okTop, Launch& launch)
    : DialogForm(name, WindowOfSize(name, width, height)), m_launch(launch) {
    // Pressed only once the dialog is made, so Confirm reaches the dialog's own.
    AddButton(1, "ok", {(width - kBigButtonWidth) / 2, okTop}, kBigButtonWidth, kBigButtonHeight, "Ok",
              [this] { Confirm(); });
    AddTitleButtons(3, [this] { Confirm(); });
}

}  // namespace tovrik::dialogs
