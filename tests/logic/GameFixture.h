// A running game on the fixture game directory "game": start-up done on a headless game window,
// with helpers to click, move, send messages, wait on the virtual clock and shut down.
#pragma once

#include "core/GameEnded.h"
#include "logic/GameLifecycle.h"
#include "logic/GameLogicLayer.h"
#include "logic/GameWindowEvents.h"
#include "objects/GameObject.h"
#include "platform/GameWindow.h"

#include "EngineFixture.h"

namespace tovrik::testing {

class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        CopyFixture("game");
        window = platform->windows->CreateGameWindow({});
        ASSERT_TRUE(window);
    }
    void TearDown() override {
        if (Globals().g_ptrGameLogicLayer) Shutdown();
    }

    void Start() {
        ReadSettingsForTest();
        InitializeGame(window.get());
        ASSERT_TRUE(Globals().g_ptrGameLogicLayer);
    }
    // The settings as a launch reads them (the globals' defaults are a first launch's).
    void ReadSettingsForTest() {}

    GameLogicLayer& Layer() { return *Globals().g_ptrGameLogicLayer; }
    GameObject& Current() { return *Layer().CurrentScreen(); }
    std::string CurrentName() { return Layer().CurrentScreen() ? Layer().CurrentScreen()->ObjectName : ""; }

    void Click(int x, int y) { events.OnMouseDown(x, y, platform::MouseButton::Left); }
    void Move(int x, int y) { events.OnMouseMove(x, y); }
    void Send(const std::string& message) { Layer().HandleMessage(message); }
    void Wait(int ms) { platform::AdvanceVirtualTime(*platform->virtualClock, *platform->timers, ms); }
    // Ends the game as the exit dialog's "yes" does; the exit code.
    int Shutdown() {
        try {
            ShutdownGame();
        } catch (const GameEnded& ended) {
            return ended.nExitCode;
        }
        return -1;
    }

    std::unique_ptr<platform::GameWindow> window;
    GameWindowEvents events;
};

}  // namespace tovrik::testing
