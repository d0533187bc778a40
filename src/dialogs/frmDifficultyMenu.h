// The age-group dialog, shown once before the very first game: the child's age sets the difficulty,
// and "DialogMode.txt" records that the question was asked.
#pragma once

#include "dialogs/OkDialog.h"

namespace tovrik::dialogs {

class frmDifficultyMenu final : public OkDialog {
public:
    explicit frmDifficultyMenu(Launch& launch);

    void ApplyAgeGroup();
    void ConfirmAgeGroup();
    void Confirm() override { ConfirmAgeGroup(); }
    void OnSystemClose() override;
};

}  // namespace tovrik::dialogs
