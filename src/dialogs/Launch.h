// The launch: the windows a parent meets before the game, and the way through them.
//
// Load is the role model window's Load: the character on the desktop, the start prompt's Load with
// the launch checks and the settings, then the prompt or (after a run that did not end cleanly) the
// safe mode dialog beside the character. Play Game (through the age-group dialog on the very first
// launch) hands over to the game window through the startGame callback; the prompt's close button
// and the system's close of the prompt end the process by throwing GameEnded.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace tovrik::dialogs {

class DialogForm;
class RoleModel;
class WemblePrompt;
class frmOptionsMenu;
class frmDifficultyMenu;
class frmSafeMode;
class frmProgressBar;
class frmSelectPicture;
class frmPartitionPicture;
class frmEditDoctorCursor;
class frmDone;

class Launch {
public:
    // startGame shows the game window and runs its Load (the start-up).
    explicit Launch(std::function<void()> startGame);
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    void Load();

    RoleModel& GetRoleModel() { return *m_ptrRoleModel; }
    WemblePrompt& Prompt() { return *m_ptrPrompt; }
    frmOptionsMenu& OptionsMenu();
    frmDifficultyMenu& DifficultyMenu();
    frmSafeMode& SafeMode() { return *m_ptrSafeMode; }
    frmProgressBar& ProgressBar() { return *m_ptrProgressBar; }

    // The photo wizard's four stages.
    frmSelectPicture& SelectPicture();
    frmPartitionPicture& PartitionPicture();
    frmEditDoctorCursor& EditDoctorCursor();
    frmDone& Done();

    // A system close unloads these dialogs; they are made afresh when next used.
    void UnloadOptionsMenu() { m_bOptionsUnloaded = true; }
    void UnloadDifficultyMenu() { m_bDifficultyUnloaded = true; }
    void Unload(const DialogForm& stage);

    // Every launch window, in a fixed order.
    std::vector<DialogForm*> Windows();
    // The shown window that was shown last, or none.
    DialogForm* Topmost();

    void StartGame() { m_startGame(); }
    // The prompt's Personalize: the wizard's first stage where the prompt stands.
    void Personalize();

private:
    // The form, made afresh first when it was unloaded.
    template <typename Form>
    Form& Loaded(std::unique_ptr<Form>& form, bool& unloaded);

    std::function<void()> m_startGame;
    std::unique_ptr<frmProgressBar> m_ptrProgressBar;
    std::unique_ptr<frmOptionsMenu> m_ptrOptions;
    std::unique_ptr<frmDifficultyMenu> m_ptrDifficulty;
    std::unique_ptr<frmSafeMode> m_ptrSafeMode;
    std::unique_ptr<WemblePrompt> m_ptrPrompt;
    std::unique_ptr<RoleModel> m_ptrRoleModel;
    std::unique_ptr<frmSelectPicture> m_ptrSelectPicture;
    std::unique_ptr<frmPartitionPicture> m_ptrPartitionPicture;
    std::unique_ptr<frmEditDoctorCursor> m_ptrEditDoctorCursor;
    std::unique_ptr<frmDone> m_ptrDone;
    // An unloaded dialog waits here until its own event has returned.
    std::vector<std::unique_ptr<DialogForm>> m_colUnloaded;
    bool m_bOptionsUnloaded = false;
    bool m_bDifficultyUnloaded = false;
    bool m_bSelectPictureUnloaded = false;
    bool m_bPartitionPictureUnloaded = false;
    bool m_bEditDoctorCursorUnloaded = false;
    bool m_bDoneUnloaded = false;
};

}  // namespace tovrik::dialogs
