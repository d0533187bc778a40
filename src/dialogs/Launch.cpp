#include "dialogs/Launch.h"

#include "core/Diagnostics.h"
#include "dialogs/RoleModel.h"
#include "dialogs/WemblePrompt.h"
#include "dialogs/frmDifficultyMenu.h"
#include "dialogs/frmOptionsMenu.h"
#include "dialogs/frmProgressBar.h"
#include "dialogs/frmSafeMode.h"

#include <algorithm>

namespace tovrik::dialogs {

Launch::Launch(std::function<void()> startGame, std::function<void()> personalize)
    : m_startGame(std::move(startGame)),
      m_personalize(std::move(personalize)),
      m_ptrProgressBar(std::make_unique<frmProgressBar>()),
      m_ptrOptions(std::make_unique<frmOptionsMenu>(*this)),
      m_ptrDifficulty(std::make_unique<frmDifficultyMenu>(*this)),
      m_ptrSafeMode(std::make_unique<frmSafeMode>(*this)),
      m_ptrPrompt(std::make_unique<WemblePrompt>(*this)),
      m_ptrRoleModel(std::make_unique<RoleModel>(*this)) {
    SetCurrentStartupProgress(m_ptrProgressBar.get());
}

Launch::~Launch() {
    if (CurrentStartupProgress() == m_ptrProgressBar.get()) SetCurrentStartupProgress(nullptr);
}

void Launch::Load() { m_ptrRoleModel->Load(); }

frmOptionsMenu& Launch::OptionsMenu() {
    if (m_bOptionsUnloaded) {
        m_bOptionsUnloaded = false;
        m_colUnloaded.push_back(std::move(m_ptrOptions));
        m_ptrOptions = std::make_unique<frmOptionsMenu>(*this);
    }
    return *m_ptrOptions;
}

frmDifficultyMenu& Launch::DifficultyMenu() {
    if (m_bDifficultyUnloaded) {
        m_bDifficultyUnloaded = false;
        m_colUnloaded.push_back(std::move(m_ptrDifficulty));
        m_ptrDifficulty = std::make_unique<frmDifficultyMenu>(*this);
    }
    return *m_ptrDifficulty;
}

std::vector<DialogForm*> Launch::Windows() {
    return {m_ptrRoleModel.get(), m_ptrPrompt.get(), &OptionsMenu(), &DifficultyMenu(), m_ptrSafeMode.get(),
            m_ptrProgressBar.get()};
}

DialogForm* Launch::Topmost() {
    DialogForm* topmost = nullptr;
    for (DialogForm* form : Windows()) {
        if (form->IsShown() && (topmost == nullptr || form->ShownOrder() > topmost->ShownOrder())) topmost = form;
    }
    return topmost;
}

void Launch::Personalize() {
    if (m_personalize) {
        m_personalize();
        return;
    }
    diag::Warn("the photo wizard is not part of this program yet; the prompt stays");
    m_ptrPrompt->Show();
}

}  // namespace tovrik::dialogs
