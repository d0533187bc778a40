// What the four windows of the photo wizard share: the launch windows' look on a black ground with
// light yellow text, big stage titles, picture buttons drawn for that ground, and the one way the
// desktop's close works (the close button's action, then the window is unloaded and starts afresh).
#pragma once

#include "dialogs/DialogForm.h"

#include <string>

namespace tovrik::dialogs {

class Launch;

inline constexpr Rgb kStageBackground{0, 0, 0};
inline constexpr Rgb kStageText{255, 255, 192};
inline const FontSpec kStageTitleFont{"Arial Black", 20.25, true};
inline const FontSpec kStageTextFont{"Arial", 12, true};
inline constexpr int kStageButtonWidth = 150;
inline constexpr int kStageButtonHeight = 44;

// Places a stage window where the prompt stands (a wider one keeps the prompt's right edge).
void PlaceWherePromptStands(DialogForm& stage, DialogForm& prompt);
// A message box for the parent, with the game's title and an Ok button.
void TellParent(const std::string& text);
// Writes the picture over the game file as a 24-bit bitmap; false after telling the parent that the
// picture (named by what, such as "face") could not be saved.
bool SaveStagePicture(const char* path, const image::Bitmap& picture, const std::string& what);

class StageForm : public DialogForm {
public:
    StageForm(std::string name, int width, int height, Launch& launch);

    // The close button's action.
    virtual void CloseStage() = 0;
    void OnSystemClose() override;

protected:
    // A stage button pair: the picture "stage" + name (and its highlight), sized as given.
    void AddStageButton(int index, const std::string& name, PixelPoint place, const std::string& caption,
                        ButtonAction action, int width = kStageButtonWidth, int height = kStageButtonHeight);
    // The title-bar buttons drawn for the stages' ground; close runs CloseStage.
    void AddStageTitleButtons(int index);
    // Hides and disables this window and shows the prompt again.
    void BackToPrompt();
    // A line of text in the window that tells the parent what to do first (empty: none).
    void SetHint(const std::string& text);
    // Shows, enables and places another stage where the prompt stands.
    void ShowInstead(DialogForm& next);

    Launch& m_launch;
};

}  // namespace tovrik::dialogs
