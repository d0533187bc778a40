// Process-wide state of the engine, under the names the rest of the engine knows it by.
//
// One instance is current at a time, reached through Globals(); a test makes a fresh one with
// ResetGlobals(). Each member says which code writes it; everything else only reads.
#pragma once

#include "core/GameDirectory.h"
#include "core/KeyedCollection.h"
#include "shell/AnimatedObjects.h"
#include "shell/Difficulty.h"
#include "shell/ParentNotices.h"
#include "shell/TestingObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tovrik {

namespace platform {
class GameWindow;
class RenderSurface;
}  // namespace platform

// Kinds of the layers above, held here by reference only.
class GameLogicLayer;
class GameObject;
class SoundState;
class ScriptState;
struct PictureReference;

template <typename T>
using Registry = std::unique_ptr<KeyedCollection<std::shared_ptr<T>>>;

struct GlobalVariables {
    // The game directory, without a trailing separator. Start-up (the program's directory, or the
    // --game-dir option).
    std::string g_strGamePath;
    // The directory that takes every file the game writes, over game data that is installed or
    // read-only (see GameDirectory); empty when the game directory takes them. Start-up, with
    // g_strGamePath.
    std::string g_strUserPath;
    // The resolver of game paths onto those two directories, with what it remembers. The game-file
    // layer, on first use and whenever either path changes.
    std::shared_ptr<const GameDirectory> g_ptrGameDirectory;
    // The game window: the platform's window object, not a handle; owned by whoever opened it. Game
    // window Load.
    platform::GameWindow* g_hWnd = nullptr;
    // The program is the active application; timers do no work while false. Start-up; window events.
    bool g_bAppActive = false;
    // The child's photo is shown in the game. Start prompt; options dialog.
    bool g_bPersonalize = false;
    // The "Safe" game mode is in force. Start prompt; the settings code (GameMode.txt, the safe mode offer).
    bool g_bSafeGameMode = false;
    // The age group was asked in this run, whether or not DialogMode.txt could record it. The settings
    // code.
    bool g_bAgeGroupAsked = false;
    // What the parent was told this run that the game could not save. The parent notices.
    std::vector<ParentNotice> g_colParentNotices;
    // Started with --author: the author's keys (overlay, message panel, reload) work.
    bool g_bAuthorMode = false;
    // How hard the game is. The settings code (DifficultyLevel.txt; Easy in the safe game mode);
    // age-group and options dialogs.
    Difficulty g_nDifficulty = Difficulty::Normal;
    // 16 or 32, the colour depth of the full-screen mode. Start prompt.
    int16_t g_nColorDepth = 32;
    // True: frames are drawn through the graphics device (an SDL renderer), the accelerated path; false:
    // the bitmap path. Start prompt and start-up; the graphics fall-back.
    bool g_bDirectX = true;
    // The accelerated path runs full screen. Start prompt; the graphics fall-back.
    bool g_bFullScreen = true;
    // The global objects are being released. Start-up; shutdown.
    bool g_bReleasingObjects = false;
    // The 800 x 600 surface each frame of the accelerated path is composed in. Graphics set-up.
    std::shared_ptr<platform::RenderSurface> g_ptrBackBuffer;
    // The colour conversion of the back buffer's pixel format, and the transparent colour
    // RGB(200, 200, 200) in that format. Graphics set-up.
    int32_t g_nRedDivisor = 1, g_nRedMultiplier = 1;
    int32_t g_nGreenDivisor = 1, g_nGreenMultiplier = 1;
    int32_t g_nBlueDivisor = 1, g_nBlueMultiplier = 1;
    int32_t g_nTransparentKey = 0;
    // The one game logic layer. Start-up; shutdown.
    std::shared_ptr<GameLogicLayer> g_ptrGameLogicLayer;
    // The event log. Start-up; shutdown.
    std::unique_ptr<TestingObject> g_ptrEventLog;

    // The global registries, made empty at start-up, filled from the registry files and dropped at
    // shutdown; none before and after. Keyed by name; the animated objects by their running timer's
    // id. Start-up and shutdown; the animated objects by the animation code.
    Registry<GameObject> g_colGlobalObjects;
    Registry<SoundState> g_colGlobalSoundStates;
    Registry<ScriptState> g_colGlobalScriptStates;
    Registry<PictureReference> g_colGlobalPictures;
    std::unique_ptr<AnimatedObjects> g_colAnimatedObjects;
};

GlobalVariables& Globals();
// Replaces the current instance by a fresh one and returns it.
GlobalVariables& ResetGlobals();

}  // namespace tovrik
