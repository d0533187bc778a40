// The role model window: the game's animated character standing on the desktop beside the start
// prompt. The window is colour-keyed, so the transparent colour of the character's picture is a
// hole and only the character shows. Its Load loads the prompt and shows it (or the safe mode
// dialog) at the character's right edge.
#pragma once

#include "dialogs/DialogForm.h"
#include "platform/TimerService.h"

#include <cstdint>
#include <memory>

namespace tovrik {
class GameObject;
}

namespace tovrik::dialogs {

class Launch;

class RoleModel final : public DialogForm {
public:
    static constexpr const char* kHeaderFile = "\\Info\\rolemodel\\patientobj.txt";
    static constexpr int32_t kTimerIntervalMs = 100;

    explicit RoleModel(Launch& launch);
    ~RoleModel() override;

    void Load();
    void LoadRoleModel();
    // Stops the character; the window stays.
    void TurnOff();

    GameObject* Character() const { return m_ptrRoleModel.get(); }
    bool IsTimerRunning() const { return m_nTimer != 0; }

protected:
    void DrawContent(image::Bitmap& picture) override;

private:
    void PlaceBeside(DialogForm& form);

    Launch& m_launch;
    std::shared_ptr<GameObject> m_ptrRoleModel;
    bool m_bPromptPlaced = false;
    uint8_t m_nOpacity = 255;
    platform::TimerId m_nTimer = 0;
};

}  // namespace tovrik::dialogs
