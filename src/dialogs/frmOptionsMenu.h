// The options dialog: difficulty, the child's photo in the game, and the game reset. Its choices
// go into the settings in force when it closes; the files are written when a game starts or the
// prompt is closed by the system.
#pragma once

#include "dialogs/OkDialog.h"

namespace tovrik::dialogs {

class frmOptionsMenu final : public OkDialog {
public:
    explicit frmOptionsMenu(Launch& launch);

    // The prompt's PresetOptionsDialog: the choices from the settings; the reset choice keeps its state.
    void Preset();
    void ApplyOptions();
    void CloseOptions();
    void Confirm() override { CloseOptions(); }
    void OnSystemClose() override;

protected:
    void OnLinkClicked(const Label& label) override;
};

}  // namespace tovrik::dialogs
