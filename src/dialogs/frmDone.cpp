/*
 * Shows the wizard's last stage. Its Done button and its close both switch photo personalization
 * on and show the prompt again.
 */
#include "dialogs/frmDone.h"

#include "dialogs/Launch.h"
#include "dialogs/WemblePrompt.h"
#include "shell/GlobalVariables.h"

namespace tovrik::dialogs {
namespace {

constexpr int kWidth = 363;
constexpr int kHeight = 287;

}  // namespace

frmDone::frmDone(Launch& launch) : StageForm("frmDone", kWidth, kHeight, launch) {
    AddStageButton(1, "done", {(kWidth - kStageButtonWidth) / 2, 226}, "Done", [this] { Done(); });
    AddStageTitleButtons(3);
    AddLabel({"Label1", "Stage 4 of 4", PixelRect{16, 10, 250, 48}, kStageTitleFont});
    AddLabel({"Label4", "You are done!", PixelRect{16, 70, kWidth - 16, 110}, kHeadingFont, true});
    AddLabel({"Label3",
              "Remember, you can always turn off the photo-personalization feature in the \"Game Options\" menu. ",
              PixelRect{24, 130, kWidth - 24, 220}, kStageTextFont, true});
    LoadCommon();
}

void frmDone::Done() {
    // Only the settings in force change here. The files are written when a game starts or when the
    // system closes the prompt.
    Globals().g_bPersonalize = true;
    Hide();
    m_launch.Prompt().Show();
}

void frmDone::CloseStage() {
    Done();
    SetEnabled(false);
}

}  // namespace tovrik::dialogs
