// Process-wide state of the engine, under the names the rest of the engine knows it by.
//
// One instance is current at a time, reached through Globals(); a test makes a fresh one with
// ResetGlobals(). Each member says which code writes it; everything else only reads.
#pragma once

#include "shell/TestingObject.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tovrik {

struct GlobalVariables {
    // The game directory, without a trailing separator. Start-up (the program's directory, or the
    // --game-dir option).
    std::string g_strGamePath;
    // The game window. Game window Load.
    intptr_t g_hWnd = 0;
    // The program is the active application; timers do no work while false. Start-up; window events.
    bool g_bAppActive = false;
    // The child's photo is shown in the game. Start prompt; options dialog.
    bool g_bPersonalize = false;
    // The "Safe" game mode is in force. Start prompt; safe mode dialog.
    bool g_bSafeGameMode = false;
    // "Easy", "Normal" ("normal" when defaulted) or "Hard". Start prompt; age-group and options
    // dialogs.
    std::string g_strDifficulty = "normal";
    // 16 or 32, the colour depth of the full-screen mode. Start prompt.
    int16_t g_nColorDepth = 32;
    // The DirectX drawing path is used. Start prompt and start-up; the graphics fall-back.
    bool g_bDirectX = true;
    // The DirectX path runs full screen. Start prompt; the graphics fall-back.
    bool g_bFullScreen = true;
    // The global objects are being released. Start-up; shutdown.
    bool g_bReleasingObjects = false;
    // The event log. Start-up; shutdown.
    std::unique_ptr<TestingObject> g_ptrEventLog;
};

GlobalVariables& Globals();
// Replaces the current instance by a fresh one and returns it.
GlobalVariables& ResetGlobals();

}  // namespace tovrik
