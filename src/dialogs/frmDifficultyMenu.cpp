#include "dialogs/frmDifficultyMenu.h"

#include "dialogs/DifficultyOptions.h"
#include "dialogs/Launch.h"
#include "dialogs/WemblePrompt.h"
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"

namespace tovrik::dialogs {
namespace {

constexpr FontSpec kAgeFont{"Arial", 24};

}  // namespace

frmDifficultyMenu::frmDifficultyMenu(Launch& launch)
    : OkDialog("frmDifficultyMenu", kWidth, kHeight, 330), m_launch(launch) {
    AddLabel({"Label1", "Select Child's Age...", PixelRect{16, 42, kWidth - 16, 80}, {"Arial", 20.25, true}});
    AddFrame({"Frame1", "Age Group", PixelRect{16, 96, kWidth - 16, 316}, {"Arial", 9, true}});
    AddOption({"optEasy", "3 - 4 Years Old", "Frame1", {40, 124}, kAgeFont});
    AddOption({"optMedium", "5 - 7 Years Old", "Frame1", {40, 188}, kAgeFont});
    AddOption({"optHard", "8+ Years Old", "Frame1", {40, 252}, kAgeFont});
    LoadCommon();
}

void frmDifficultyMenu::ApplyAgeGroup() {
    Globals().g_nDifficulty = ChosenDifficulty(*this);
}

void frmDifficultyMenu::ConfirmAgeGroup() {
    ApplyAgeGroup();
    RecordAgeGroupAsked();
    Hide();
    SetEnabled(false);
    m_launch.Prompt().btnNormal_Click();
}

void frmDifficultyMenu::OnSystemClose() {
    ConfirmAgeGroup();
    m_launch.UnloadDifficultyMenu();
}

}  // namespace tovrik::dialogs
