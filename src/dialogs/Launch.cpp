/*
 * Owns every launch window and builds them all in the constructor, then registers the progress bar
 * as the startup progress for as long as the Launch lives. The options, difficulty and four wizard
 * dialogs can be unloaded by setting a flag. Their next accessor call then moves the old form into
 * m_colUnloaded, where it is kept, and makes a new one. Windows and Topmost go through those
 * accessors, so calling them also remakes any unloaded form.
 */
#include "dialogs/Launch.h"

#include "dialogs/RoleModel.h"
#include "dialogs/StageForm.h"
#include "dialogs/WemblePrompt.h"
#include "dialogs/frmDifficultyMenu.h"
#include "dialogs/frmDone.h"
#include "dialogs/frmEditDoctorCursor.h"
#include "dialogs/frmPartitionPicture.h"
#include "dialogs/frmSelectPicture.h"
#include "dialogs/frmOptionsMenu.h"
#include "dialogs/frmProgressBar.h"
#include "dialogs/frmSafeMode.h"

#include <algorithm>

namespace tovrik::dialogs {

Launch::Launch(std::function<void()> startGame)
    : m_startGame(std::move(startGame)),
      m_ptrProgressBar(std::make_unique<frmProgressBar>()),
      m_ptrOptions(std::make_unique<frmOptionsMenu>(*this)),
      m_ptrDifficulty(std::make_unique<frmDifficultyMenu>(*this)),
      m_ptrSafeMode(std::make_unique<frmSafeMode>(*this)),
      m_ptrPrompt(std::make_unique<WemblePrompt>(*this)),
      m_ptrRoleModel(std::make_unique<RoleModel>(*this)),
      m_ptrSelectPicture(std::make_unique<frmSelectPicture>(*this)),
      m_ptrPartitionPicture(std::make_unique<frmPartitionPicture>(*this)),
      m_ptrEditDoctorCursor(std::make_unique<frmEditDoctorCursor>(*this)),
      m_ptrDone(std::make_unique<frmDone>(*this)) {
    SetCurrentStartupProgress(m_ptrProgressBar.get());
}

Launch::~Launch() {
    // The registration is cleared only while it is still this launch's own progress bar.
    if (CurrentStartupProgress() == m_ptrProgressBar.get()) SetCurrentStartupProgress(nullptr);
}

void Launch::Load() { m_ptrRoleModel->Load(); }

template <typename Form>
Form& Launch::Loaded(std::unique_ptr<Form>& form, bool& unloaded) {
    if (unloaded) {
        unloaded = false;
        // The old form is kept rather than destroyed, because the unload can come from inside that
        // form's own event, which is still running.
        m_colUnloaded.push_back(std::move(form));
        form = std::make_unique<Form>(*this);
    }
    return *form;
}

frmOptionsMenu& Launch::OptionsMenu() { return Loaded(m_ptrOptions, m_bOptionsUnloaded); }
frmDifficultyMenu& Launch::DifficultyMenu() { return Loaded(m_ptrDifficulty, m_bDifficultyUnloaded); }
frmSelectPicture& Launch::SelectPicture() { return Loaded(m_ptrSelectPicture, m_bSelectPictureUnloaded); }
frmPartitionPicture& Launch::PartitionPicture() { return Loaded(m_ptrPartitionPicture, m_bPartitionPictureUnloaded); }
frmEditDoctorCursor& Launch::EditDoctorCursor() { return Loaded(m_ptrEditDoctorCursor, m_bEditDoctorCursorUnloaded); }
frmDone& Launch::Done() { return Loaded(m_ptrDone, m_bDoneUnloaded); }

// Only the four wizard stages can be unloaded this way. Any other form matches nothing and changes
// nothing.
void Launch::Unload(const DialogForm& stage) {
    const std::pair<const DialogForm*, bool*> stages[] = {
        {m_ptrSelectPicture.get(), &m_bSelectPictureUnloaded},
        {m_ptrPartitionPicture.get(), &m_bPartitionPictureUnloaded},
        {m_ptrEditDoctorCursor.get(), &m_bEditDoctorCursorUnloaded},
        {m_ptrDone.get(), &m_bDoneUnloaded},
    };
    for (const auto& [form, unloaded] : stages) {
        if (form == &stage) *unloaded = true;
    }
}

std::vector<DialogForm*> Launch::Windows() {
    return {m_ptrRoleModel.get(), m_ptrPrompt.get(), &OptionsMenu(), &DifficultyMenu(), m_ptrSafeMode.get(),
            m_ptrProgressBar.get(), &SelectPicture(), &PartitionPicture(), &EditDoctorCursor(), &Done()};
}

DialogForm* Launch::Topmost() {
    DialogForm* topmost = nullptr;
    for (DialogForm* form : Windows()) {
        // Because the comparison is strict, a tie keeps the window that comes earlier in Windows
        // order. When no window is shown, the result is null.
        if (form->IsShown() && (topmost == nullptr || form->ShownOrder() > topmost->ShownOrder())) topmost = form;
    }
    return topmost;
}

void Launch::Personalize() {
    frmSelectPicture& stage = SelectPicture();
    // The stage is placed where the prompt stands, then enabled and shown. Showing raises it above
    // the other launch windows.
    PlaceWherePromptStands(stage, *m_ptrPrompt);
    stage.SetEnabled(true);
    stage.Show();
}

}  // namespace tovrik::dialogs
