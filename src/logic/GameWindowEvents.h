// The game window's events as the game hears them: mouse moves and clicks in game pixels go to the
// game logic layer, Escape opens the exit dialog, the program going to the background pauses the
// drawing, the animations and the music, and closing the window ends the game.
#pragma once

#include "platform/WindowListener.h"

namespace tovrik {

class GameWindowEvents final : public platform::WindowListener {
public:
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, platform::MouseButton button) override;
    void OnKeyPress(int charCode) override;
    void OnActivate(bool active) override;
    // Runs the shutdown, which ends by throwing GameEnded.
    void OnClose() override;
};

}  // namespace tovrik
