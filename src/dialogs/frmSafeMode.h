// The safe mode dialog, shown instead of the prompt after a run that did not end cleanly.
#pragma once

#include "dialogs/OkDialog.h"

namespace tovrik::dialogs {

class frmSafeMode final : public OkDialog {
public:
    explicit frmSafeMode(Launch& launch);

    void ConfirmGameMode();
    void Confirm() override { ConfirmGameMode(); }
    // The system's close just hides it; the prompt stays hidden.
    void OnSystemClose() override { Hide(); }
};

}  // namespace tovrik::dialogs
