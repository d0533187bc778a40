/*
 * Sets up the colour-keyed window that shows the game's animated character, then hands over to the
 * start prompt. Load builds the character, shows the window, starts a redraw timer, and puts the
 * prompt, or the safe mode dialog, at the window's right edge. Each redraw paints the character at
 * the window's origin. TurnOff stops the timer and releases the character, and the destructor
 * calls it too.
 */
#include "dialogs/RoleModel.h"

#include "dialogs/Launch.h"
#include "dialogs/WemblePrompt.h"
#include "dialogs/frmSafeMode.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "platform/Platform.h"
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"

namespace tovrik::dialogs {
namespace {

platform::DialogWindowOptions CharacterWindow() {
    platform::DialogWindowOptions options;
    options.strCaption = "Role Model";
    // The window starts one pixel square; LoadRoleModel resizes it to the character once its size
    // is known.
    options.nWidth = 1;
    options.nHeight = 1;
    options.colorKey = kTransparentColour;
    return options;
}

}  // namespace

RoleModel::RoleModel(Launch& launch) : DialogForm("RoleModel", CharacterWindow()), m_launch(launch) {
    SetBackground(kTransparentColour);
}

RoleModel::~RoleModel() { TurnOff(); }

void RoleModel::LoadRoleModel() {
    GlobalVariables& globals = Globals();
    m_nOpacity = 255;
    globals.g_colAnimatedObjects = std::make_unique<AnimatedObjects>();
    // The character is drawn on the bitmap path, into this window's own picture.
    const bool directX = globals.g_bDirectX;
    // The saved flag goes back straight after creation, so only this object is built for the
    // bitmap path.
    globals.g_bDirectX = false;
    m_ptrRoleModel = CreateObjectFromHeader(kHeaderFile, {});
    globals.g_bDirectX = directX;
    if (!m_ptrRoleModel) return;
    // A character with no positive size leaves the window at its current size.
    if (m_ptrRoleModel->width > 0 && m_ptrRoleModel->height > 0) Resize(m_ptrRoleModel->width, m_ptrRoleModel->height);
    m_ptrRoleModel->TurnOn();
}

void RoleModel::PlaceBeside(DialogForm& form) {
    const PixelPoint place = Position();
    form.PlaceAt(place.nX + Width(), place.nY);
}

void RoleModel::Load() {
    LoadRoleModel();
    Globals().g_bAppActive = true;
    Show();
    // Each tick only asks for a redraw, about ten a second.
    m_nTimer = platform::CurrentPlatform().timers->StartTimer(kTimerIntervalMs, [this](platform::TimerId) { Redraw(); });
    m_bPromptPlaced = true;
    WemblePrompt& prompt = m_launch.Prompt();
    // The prompt is placed before its Load, so wherever it later appears it stands right of the
    // character.
    PlaceBeside(prompt);
    prompt.Load();
    if (!Globals().g_bSafeGameMode && LastRunEndedUncleanly()) {
        frmSafeMode& safeMode = m_launch.SafeMode();
        PlaceBeside(safeMode);
        safeMode.SetEnabled(true);
        safeMode.Show();
        return;
    }
    prompt.Show();
}

void RoleModel::DrawContent(image::Bitmap& picture) {
    if (m_ptrRoleModel) m_ptrRoleModel->Refresh(picture, 0, 0);
}

void RoleModel::TurnOff() {
    // The destructor also comes here, so the timer is killed only while a platform exists. The id
    // is cleared either way, so a second call leaves the timer alone.
    if (m_nTimer != 0 && platform::HasCurrentPlatform()) platform::CurrentPlatform().timers->KillTimer(m_nTimer);
    m_nTimer = 0;
    if (!m_ptrRoleModel) return;
    m_ptrRoleModel->TurnOff();
    m_ptrRoleModel->Release(true);
    m_ptrRoleModel.reset();
}

}  // namespace tovrik::dialogs
