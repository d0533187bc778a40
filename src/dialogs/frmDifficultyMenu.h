// The age-group dialog, shown once before the very first game: the child's age sets the difficulty,
// and "DialogMode.txt" records that the question was asked.
#pragma once

#include "dialogs/OkDialog.h"

namespace tovrik::dialogs {

class Launch;

class frmDifficultyMenu final : public OkDialog {
public:
    static constexpr int kWidth = 411;
    static constexpr int kHeight = 465;

    explicit frmDifficultyMenu(Launch& launch);

    void ApplyAgeGroup();
    void ConfirmAgeGroup();
    void Confirm() override { ConfirmAgeGroup(); }
    void OnSystemClose() override;

private:
    Launch& m_launch;
};

}  // namespace tovrik::dialogs
