/*
 * Shows the game options and copies them into the settings in force. Preset sets the difficulty
 * and photo choices from the settings before each showing. Closing, by the dialog's button or the
 * system close, applies the choices, resets the game when Yes is chosen, and shows the prompt
 * again.
 */
#include "dialogs/frmOptionsMenu.h"

#include "dialogs/DifficultyOptions.h"
#include "dialogs/Launch.h"
#include "dialogs/WemblePrompt.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"

namespace tovrik::dialogs {
namespace {

constexpr int kWidth = 411;
constexpr int kHeight = 497;

constexpr FontSpec kChoiceFont{"Arial", 12, true};

}  // namespace

frmOptionsMenu::frmOptionsMenu(Launch& launch) : OkDialog("frmOptionsMenu", kWidth, kHeight, 296, launch) {
    AddLabel({"Label1", "Game Options...", PixelRect{16, 42, kWidth - 16, 80}, kHeadingFont});
    constexpr int left = 16, right = kWidth - 16;
    AddFrame({"Frame1", "Difficulty Level", PixelRect{left, 88, right, 152}, kCaptionFont});
    AddOption({"optEasy", "Easy", "Frame1", {32, 114}, kChoiceFont});
    AddOption({"optMedium", "Normal", "Frame1", {152, 114}, kChoiceFont});
    AddOption({"optHard", "Hard", "Frame1", {282, 114}, kChoiceFont});
    AddFrame({"Frame2", "Your Child's Photo in the Game", PixelRect{left, 160, right, 224}, kCaptionFont});
    AddOption({"optOff", "Off", "Frame2", {32, 186}, kChoiceFont});
    AddOption({"optOn", "On", "Frame2", {152, 186}, kChoiceFont});
    AddFrame({"Frame4", "Yes, I Want To Reset The Game And Start All Over Again", PixelRect{left, 232, right, 292},
              kCaptionFont});
    AddOption({"optYes", "Yes", "Frame4", {32, 256}, kChoiceFont});
    AddOption({"optNo", "No", "Frame4", {152, 256}, kChoiceFont, true});
    AddLabel({"Label2", kIndexPage, PixelRect{16, 414, kWidth - 16, 436}, kCaptionFont, false, true});
    AddLabel({"Label3", kSupportEmail, PixelRect{16, 440, kWidth - 16, 462}, kCaptionFont, false, true});
    LoadCommon();
}

void frmOptionsMenu::Preset() {
    const GlobalVariables& globals = Globals();
    // The same option names as in the age-group dialog, so both dialogs map difficulty the same
    // way.
    ChooseDifficulty(*this, globals.g_nDifficulty);
    Choose(globals.g_bPersonalize ? "optOn" : "optOff");
}

void frmOptionsMenu::ApplyOptions() {
    GlobalVariables& globals = Globals();
    globals.g_bPersonalize = IsChosen("optOn");
    globals.g_nDifficulty = ChosenDifficulty(*this);
    // ResetGame runs after the new difficulty and photo choice are in place.
    if (IsChosen("optYes")) ResetGame();
}

void frmOptionsMenu::CloseOptions() {
    ApplyOptions();
    Hide();
    SetEnabled(false);
    m_launch.Prompt().Show();
}

void frmOptionsMenu::OnSystemClose() {
    CloseOptions();
    // Applying comes first, so even a system close keeps the choices; only then does Launch unload
    // the dialog.
    m_launch.UnloadOptionsMenu();
}

void frmOptionsMenu::OnLinkClicked(const Label& label) {
    // Only the web address is a link that opens something; the e-mail address just lights up.
    if (label.strName == "Label2") platform::CurrentPlatform().shell->OpenWebAddress(kIndexPage);
}

}  // namespace tovrik::dialogs
