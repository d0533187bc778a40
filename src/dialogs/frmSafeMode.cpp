/*
 * Builds the safe mode dialog: an instruction, and a frame holding two options. Confirming applies
 * the choice and then hands over to the prompt.
 */
#include "dialogs/frmSafeMode.h"

#include "dialogs/Launch.h"
#include "dialogs/WemblePrompt.h"
#include "shell/Settings.h"

namespace tovrik::dialogs {
namespace {

constexpr int kWidth = 452;
constexpr int kHeight = 466;

}  // namespace

frmSafeMode::frmSafeMode(Launch& launch) : OkDialog("frmSafeMode", kWidth, kHeight, 332, launch) {
    AddLabel({"Label1",
              "If the game freezed the last time you played, please select \"Safe Mode\" and click \"Ok\"",
              PixelRect{20, 48, kWidth - 20, 150}, {"Arial", 14.25, true}});
    AddFrame({"Frame1", "Game Mode", PixelRect{20, 162, kWidth - 20, 316}, kCaptionFont});
    AddOption({"optSafe", "Safe Mode", "Frame1", {48, 192}, kLargeChoiceFont, true});
    AddOption({"optNormal", "Normal Mode", "Frame1", {48, 254}, kLargeChoiceFont});
    LoadCommon();
}

// Only the Safe Mode option changes anything; Normal Mode leaves the settings alone. The dialog
// hides first, then the prompt is enabled and shown.
void frmSafeMode::ConfirmGameMode() {
    if (IsChosen("optSafe")) ChooseSafeGameMode();
    Hide();
    WemblePrompt& prompt = m_launch.Prompt();
    prompt.SetEnabled(true);
    prompt.Show();
}

}  // namespace tovrik::dialogs
