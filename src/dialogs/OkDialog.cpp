#include "dialogs/OkDialog.h"

#include "dialogs/DialogPictures.h"
#include "platform/Platform.h"

namespace tovrik::dialogs {

OkDialog::OkDialog(std::string name, int width, int height, int okTop)
    : DialogForm(name, WindowOfSize(name, width, height)) {
    AddButtonPair(1, "ok", {(width - kBigButtonWidth) / 2, okTop}, kBigButtonWidth, kBigButtonHeight, "Ok");
    AddTitleButtons(3);
}

void OkDialog::LoadCommon() {
    PlaceTitleButtons(3, 5, 7);
    OffsetHighlightImages(1, 8);
    ShowHoverImage(-1);
    LoadBorders();
}

void OkDialog::PressButton(int index) {
    switch ((index + 1) / 2) {
        case 1:
        case 4: Confirm(); break;
        case 2: Minimize(); break;
        case 3: platform::CurrentPlatform().media->Beep(); break;
        default: break;
    }
}

}  // namespace tovrik::dialogs
