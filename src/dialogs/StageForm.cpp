/*
 * Holds what the photo wizard's stage windows share: the stage colours, the button helpers, the
 * way back to the prompt or on to another stage, and the hint line. It also places a stage where
 * the prompt stands and saves a stage's picture into the game's folder, telling the parent when
 * that fails. Each subclass supplies CloseStage, which both the title-bar close and the system
 * close run.
 */
#include "dialogs/StageForm.h"

#include "dialogs/DialogPictures.h"
#include "dialogs/Launch.h"
#include "dialogs/WemblePrompt.h"
#include "image/BmpEncoding.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GameFiles.h"

#include <fmt/format.h>

#include <algorithm>

namespace tovrik::dialogs {

StageForm::StageForm(std::string name, int width, int height, Launch& launch)
    : DialogForm(name, WindowOfSize(name, width, height)), m_launch(launch) {
    SetBackground(kStageBackground);
    SetTextColour(kStageText);
}

void StageForm::OnSystemClose() {
    // CloseStage runs while the stage still exists, before Launch unloads it.
    CloseStage();
    m_launch.Unload(*this);
}

void StageForm::AddStageButton(int index, const std::string& name, PixelPoint place, const std::string& caption,
                               ButtonAction action, int width, int height) {
    // The picture name gets the "stage" prefix, so the name "next" looks up the picture stagenext.
    AddButton(index, "stage" + name, place, width, height, caption, std::move(action));
}

void StageForm::AddStageTitleButtons(int index) {
    AddTitleButtons(index, [this] { CloseStage(); }, "stage");
}

void StageForm::BackToPrompt() {
    Hide();
    SetEnabled(false);
    WemblePrompt& prompt = m_launch.Prompt();
    prompt.SetEnabled(true);
    prompt.Show();
}

void StageForm::SetHint(const std::string& text) {
    // A window with no lblHint label, or an unchanged text, causes no change and no redraw.
    if (Label* hint = FindLabel("lblHint"); hint != nullptr && hint->strText != text) {
        hint->strText = text;
        if (IsShown()) Redraw();
    }
}

void PlaceWherePromptStands(DialogForm& stage, DialogForm& prompt) {
    // Where the prompt stood; a wider window keeps the prompt's right edge, so that it stays on the
    // desktop beside the role model.
    const PixelPoint at = prompt.Position();
    // Example: a prompt at x 500 and 411 wide, with a stage 800 wide, gives x = 500 + 411 - 800 =
    // 111. The max keeps x from going below 0.
    const int x = stage.Width() > prompt.Width() ? std::max(0, at.nX + prompt.Width() - stage.Width()) : at.nX;
    stage.PlaceAt(x, at.nY);
}

void TellParent(const std::string& text) {
    platform::CurrentPlatform().messageBoxes->Show(kAppTitle, text, platform::MessageBoxButtons::Ok);
}

bool SaveStagePicture(const char* path, const image::Bitmap& picture, const std::string& what) {
    if (ReplaceGameFile(path, image::EncodeBmp24(picture))) return true;
    TellParent(fmt::format("The {} picture could not be saved in the game's folder. Please check that there is space "
                           "on the disk.",
                           what));
    return false;
}

void StageForm::ShowInstead(DialogForm& next) {
    PlaceWherePromptStands(next, m_launch.Prompt());
    next.SetEnabled(true);
    next.Show();
}

}  // namespace tovrik::dialogs
