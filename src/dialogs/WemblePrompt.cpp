/*
 * Builds the start prompt and carries out its choices. The constructor lays out four large
 * buttons, the title-bar buttons and the labels. Load fills in the maker's links, takes the
 * single-instance lock, reads the settings and presets the options dialog; when the last run ended
 * uncleanly, it leaves the prompt hidden and disabled. Play Game goes through the age-group dialog
 * if that question has not been asked yet. After that it stops the role model, writes the settings
 * and starts the game. Both ways of closing end the program by throwing GameEnded.
 */
#include "dialogs/WemblePrompt.h"

#include "core/GameEnded.h"
#include "dialogs/DialogPictures.h"
#include "dialogs/Launch.h"
#include "dialogs/RoleModel.h"
#include "dialogs/frmDifficultyMenu.h"
#include "dialogs/frmOptionsMenu.h"
#include "dialogs/frmSafeMode.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"

#include <fmt/format.h>

namespace tovrik::dialogs {
namespace {

constexpr int kWidth = 411;
constexpr int kHeight = 556;

platform::DialogWindowOptions PromptWindow() {
    platform::DialogWindowOptions options;
    options.strCaption = kAppTitle;
    options.nWidth = kWidth;
    options.nHeight = kHeight;
    options.bInTaskBar = true;
    return options;
}

}  // namespace

void SaveOptions() { WriteSettings(); }

WemblePrompt::WemblePrompt(Launch& launch) : DialogForm("WemblePrompt", PromptWindow()), m_launch(launch) {
    // The big buttons one below the other at the left: Play Game, Get Now, Personalize, Options.
    constexpr int left = 20, top = 84, step = 104;
    // Row r puts a button at y = 84 + 104r, so Options, in row 3, sits at y 396.
    const auto addBig = [&](int index, const char* picture, int row, const char* caption, ButtonAction action) {
        AddButton(index, picture, {left, top + row * step}, kBigButtonWidth, kBigButtonHeight, caption,
                  std::move(action));
    };
    addBig(1, "playgame", 0, "Play Game", [this] { btnNormal_Click(); });
    // Get Now only opens the purchase page; the prompt stays as it is.
    addBig(13, "getnow", 1, "Get Now", [] { platform::CurrentPlatform().shell->OpenWebAddress(kPurchasePage); });
    addBig(3, "personalize", 2, "Personalize The Game", [this] { ShowPersonalization(); });
    addBig(5, "options", 3, "Game Options", [this] { ShowOptions(); });
    AddTitleButtons(7, [this] { EndProgram(); });
    AddLabel({"Label1", "Please Select an Option...", PixelRect{16, 42, kWidth - 16, 80}, kHeadingFont});
    AddLabel({"Label3", fmt::format("Visit {} for More Fun Games", kMakerName), PixelRect{14, 510, 218, 540},
              kCaptionFont, false, true});
    // Label2 starts empty; Load writes the maker's name and the index page into it as two lines.
    AddLabel({"Label2", "", PixelRect{222, 504, kWidth - 8, 546}, kCaptionFont, false, true});
}

void WemblePrompt::Load() {
    GlobalVariables& globals = Globals();
    globals.g_bSafeGameMode = false;
    FindLabel("Label2")->strText = fmt::format("{}\r\n{}", kMakerName, kIndexPage);
    LoadCommon();

    platform::Platform& platform = platform::CurrentPlatform();
    // With no instance lock the check is skipped. A second copy shows the message and ends with
    // code 1 before any settings are read.
    if (platform.instanceLock && !platform.instanceLock->TryAcquire()) {
        platform.messageBoxes->Show(kAppTitle, fmt::format("Another version of {} is already running", kAppTitle),
                                    platform::MessageBoxButtons::Ok);
        throw GameEnded{1};
    }
    // The operating-system version check has no meaning on this platform: every supported desktop
    // runs the game.
    ReadSettings();
    PresetOptionsDialog();
    // Load clears g_bSafeGameMode just above, so this test depends only on how the last run ended.
    // The safe mode dialog is only enabled here; RoleModel::Load shows it.
    if (!globals.g_bSafeGameMode && LastRunEndedUncleanly()) {
        SetEnabled(false);
        Hide();
        m_launch.SafeMode().SetEnabled(true);
    }
    Redraw();
}

void WemblePrompt::EndProgram() {
    // The close button ends at once: the settings files are not written.
    m_launch.GetRoleModel().TurnOff();
    m_launch.GetRoleModel().Hide();
    // Code 0: a normal end, reached after the role model is stopped and hidden.
    throw GameEnded{0};
}

void WemblePrompt::OnSystemClose() {
    m_launch.GetRoleModel().TurnOff();
    SaveOptions();
    throw GameEnded{0};
}

void WemblePrompt::OnLinkClicked(const Label& label) {
    // Label2 opens the index page; any other clicked label opens the home page.
    platform::CurrentPlatform().shell->OpenWebAddress(label.strName == "Label2" ? kIndexPage : kHomePage);
}

void WemblePrompt::btnNormal_Click() {
    // On the first play the age-group dialog takes the prompt's place. Its confirm records the
    // question as asked and calls back here.
    if (!WasAgeGroupAsked()) {
        frmDifficultyMenu& ages = m_launch.DifficultyMenu();
        Hide();
        ages.PlaceAt(Position().nX, Position().nY);
        ages.SetEnabled(true);
        ages.Show();
        return;
    }
    processGameState("normalMode", false);
}

void WemblePrompt::processGameState(const std::string& /*state*/, bool /*alreadyDefinedState*/) {
    GlobalVariables& globals = Globals();
    RoleModel& roleModel = m_launch.GetRoleModel();
    // The role model is stopped and hidden before the game takes over the screen.
    roleModel.SetEnabled(false);
    roleModel.Hide();
    roleModel.TurnOff();
    // The parent's choice is saved first; safe mode makes only this game an easy one.
    SaveOptions();
    ApplySafeGameModeDifficulty();
    // The game runs full screen on the DirectX path, unlike the role model's bitmap drawing.
    globals.g_bDirectX = true;
    globals.g_bFullScreen = true;
    SetEnabled(false);
    Hide();
    m_launch.StartGame();
}

void WemblePrompt::PresetOptionsDialog() { m_launch.OptionsMenu().Preset(); }

void WemblePrompt::ShowPersonalization() {
    Hide();
    m_launch.Personalize();
}

void WemblePrompt::ShowOptions() {
    // The options are preset from the settings each time they open, so choices left unapplied on
    // an earlier visit are dropped.
    PresetOptionsDialog();
    frmOptionsMenu& options = m_launch.OptionsMenu();
    Hide();
    options.PlaceAt(Position().nX, Position().nY);
    options.Show();
    options.SetEnabled(true);
}

}  // namespace tovrik::dialogs
