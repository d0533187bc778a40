/*
 * Asks for the child's age group before the first game and turns it into the difficulty setting.
 * Confirming, by the dialog's button or by the system close, applies the choice and records that
 * the question was asked. It then hides the dialog and calls the prompt's Play Game again.
 */
#include "dialogs/frmDifficultyMenu.h"

#include "dialogs/DifficultyOptions.h"
#include "dialogs/Launch.h"
#include "dialogs/WemblePrompt.h"
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"

namespace tovrik::dialogs {
namespace {

constexpr int kWidth = 411;
constexpr int kHeight = 465;

}  // namespace

frmDifficultyMenu::frmDifficultyMenu(Launch& launch)
    : OkDialog("frmDifficultyMenu", kWidth, kHeight, 330, launch) {
    AddLabel({"Label1", "Select Child's Age...", PixelRect{16, 42, kWidth - 16, 80}, kHeadingFont});
    AddFrame({"Frame1", "Age Group", PixelRect{16, 96, kWidth - 16, 316}, kCaptionFont});
    AddOption({"optEasy", "3 - 4 Years Old", "Frame1", {40, 124}, kLargeChoiceFont});
    AddOption({"optMedium", "5 - 7 Years Old", "Frame1", {40, 188}, kLargeChoiceFont});
    AddOption({"optHard", "8+ Years Old", "Frame1", {40, 252}, kLargeChoiceFont});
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
    // The system close counts as a confirm, so the game starts even then. The menu is unloaded
    // only after that.
    ConfirmAgeGroup();
    m_launch.UnloadDifficultyMenu();
}

}  // namespace tovrik::dialogs
