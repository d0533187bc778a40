// The start prompt: Play Game, Personalize The Game, Game Options and Get Now, the maker's links,
// and the title-bar buttons. Its Load makes the launch checks and reads the settings; Play Game
// writes them (SaveOptions) and starts the game.
#pragma once

#include "dialogs/DialogForm.h"

#include <string>

namespace tovrik::dialogs {

class Launch;

class WemblePrompt final : public DialogForm {
public:
    explicit WemblePrompt(Launch& launch);

    // The prompt's Load; it does not show the prompt (the role model window does).
    void Load();
    void OnSystemClose() override;

    void btnNormal_Click();
    void processGameState(const std::string& state, bool alreadyDefinedState);
    void PresetOptionsDialog();
    void ShowPersonalization();
    void ShowOptions();

protected:
    void OnLinkClicked(const Label& label) override;

private:
    void EndProgram();

    Launch& m_launch;
};

// Writes Personalize.txt, GraphicsMode.txt and DifficultyLevel.txt from the settings in force.
void SaveOptions();

}  // namespace tovrik::dialogs
