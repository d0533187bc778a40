/*
 * Brings the game up and takes it down around a platform window. RunGameInWindow creates the
 * window, gives its events to a GameWindowEvents listener, then runs InitializeGame, the caller's
 * play function and ShutdownGame in that order. ShutdownGame never returns: it throws GameEnded,
 * and the exit code it carries becomes RunGameInWindow's result. InitializeGame first copies the
 * easy or normal variant of every patient script over the plain script, chosen from the
 * difficulty. Only then does it set up the event logs, the registries, the display and the shared
 * GameLogicLayer, all held in the globals that ShutdownGame later releases.
 */
#include "logic/GameLifecycle.h"

#include "core/Diagnostics.h"
#include "core/GameEnded.h"
#include "core/Text.h"
#include "graphics/GraphicsSetup.h"
#include "logic/AuthorTools.h"
#include "logic/GameLogicLayer.h"
#include "logic/GameWindowEvents.h"
#include "objects/GameObject.h"
#include "objects/GlobalRegistries.h"
#include "platform/GameWindow.h"
#include "platform/Platform.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"
#include "shell/Settings.h"
#include "shell/StartupProgress.h"
#include "subgames/SubgameKinds.h"

#include <fmt/format.h>

#include <filesystem>
#include <set>

namespace tovrik {
namespace {

// Patient scripts that come in an easy ("safemode") and a normal ("normalmode") variant, named
// "<patient><subgame>" followed by one of these endings.
constexpr const char* kPatientScriptEndings[] = {"patientillnessstate", "patientsecondtolastillnessstate"};
// Relative to the game files, with a leading backslash; it is used both to find the folder on disk
// and to check for the "normalmode" twin of each file.
constexpr const char* kPatientScriptFolder = "\\Info\\GlobalReferences\\scripts";

// The base names ("doghouseBobblerpatientillnessstate") of the variant pairs in one scripts folder.
void CollectPatientScriptPairs(const std::filesystem::path& folder, std::set<std::string, LessNoCase>& bases) {
    // With the error_code form, a folder that cannot be opened yields no entries instead of
    // throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        for (const char* ending : kPatientScriptEndings) {
            const std::string suffix = std::string(ending) + "safemode.txt";
            if (!EndsWithNoCase(file, suffix)) continue;
            // Cuts only "safemode.txt" and keeps the file's own letter case:
            // "doghouseBobblerpatientillnessstatesafemode.txt" gives
            // "doghouseBobblerpatientillnessstate".
            const std::string base = file.substr(0, file.size() - std::string_view("safemode.txt").size());
            // A base is kept only when both its variants exist; the case-insensitive set stores a
            // base found twice only once.
            if (FileExists(fmt::format("{}\\{}normalmode.txt", kPatientScriptFolder, base))) bases.insert(base);
        }
    }
}

// Calls the given StartupProgress member on the current progress window; with no such window the
// step is skipped.
void Progress(void (StartupProgress::*step)()) {
    if (StartupProgress* progress = CurrentStartupProgress()) (progress->*step)();
}

}  // namespace

std::vector<std::string> PatientScriptNames() {
    // The variants are the game's own data: the game directory holds them, never the user's copy.
    std::set<std::string, LessNoCase> bases;
    // A game directory without the scripts folder leaves the set empty, and no scripts are
    // switched.
    if (const auto folder = GameDirectory(CurrentGameDirectory().SharedSource(), CurrentGameDirectory().Root()).FindExisting(kPatientScriptFolder)) {
        CollectPatientScriptPairs(*folder, bases);
    }
    std::vector<std::string> names;
    // The set is already sorted case-insensitively, so names come out in that order; the
    // "scripts\\" prefix lets callers join them to "\Info\GlobalReferences\".
    for (const std::string& base : bases) names.push_back("scripts\\" + base);
    return names;
}

void SelectPatientScriptVariants(bool easy) {
    for (const std::string& name : PatientScriptNames()) {
        const std::string base = "\\Info\\GlobalReferences\\" + name;
        const std::string variant = base + (easy ? "safemode.txt" : "normalmode.txt");
        // For easy play, "\Info\GlobalReferences\scripts\<base>safemode.txt" is copied over
        // "\Info\GlobalReferences\scripts\<base>.txt"; a missing variant only warns, and that
        // script keeps its current text.
        if (!FileExists(variant)) {
            diag::Warn("{}: the patient script variant is missing; {}.txt stays as it is", variant, base);
            continue;
        }
        CopyGameFile(variant, base + ".txt");
    }
}

void InitializeGame(platform::GameWindow* window) {
    GlobalVariables& globals = Globals();
    Progress(&StartupProgress::Show);
    ProgressTick();
    WriteRunningMarker(true);
    globals.g_bDirectX = true;
    globals.g_bReleasingObjects = false;
    globals.g_bAppActive = true;
    // Runs before the logs, registries and logic layer are set up below.
    SelectPatientScriptVariants(globals.g_nDifficulty == Difficulty::Easy);

    globals.g_ptrEventLog = std::make_unique<TestingObject>();
    globals.g_ptrEventLog->Initialize("general", "general.txt", nullptr, 10);
    // Our own reports about the game's data go to a log of their own, so "general.txt" stays as the
    // engine always left it: empty.
    globals.g_ptrEventLog->Initialize("diagnostics", "diagnostics.txt", nullptr, 10);
    // Both logs are opened on the same event-log object; only "diagnostics" is set to receive the
    // game's diagnostic reports.
    globals.g_ptrEventLog->ReceiveDiagnostics("diagnostics");

    RegisterSubgameKinds();
    EmptyGlobalRegistries();
    globals.g_hWnd = window;
    InitDirectDraw(window);
    // The layer must be owned by a shared_ptr before Initialize, which hands weak_from_this() to
    // its screen keeper.
    globals.g_ptrGameLogicLayer = std::make_shared<GameLogicLayer>();
    LoadGlobalRegistries(globals.g_ptrGameLogicLayer);
    Progress(&StartupProgress::Hide);
    // Initialize loads the screen list, help flags and saved game; TurnOn then shows the screens
    // and starts the draw timer.
    globals.g_ptrGameLogicLayer->Initialize();
    globals.g_ptrGameLogicLayer->TurnOn();
}

// Teardown runs in reverse of InitializeGame: the author overlay, the marker, the layer, the
// registries, the log, then the display.
void ShutdownGame() {
    GlobalVariables& globals = Globals();
    Author().Reset();
    WriteRunningMarker(false);
    // The local copy keeps the layer alive through TurnOff (which saves progress and help flags)
    // and Release, even after the global is reset below.
    if (const std::shared_ptr<GameLogicLayer> layer = globals.g_ptrGameLogicLayer) {
        layer->TurnOff();
        layer->Release();
    }
    globals.g_ptrGameLogicLayer.reset();

    ReleaseGlobalRegistries();
    globals.g_ptrEventLog.reset();

    // InitializeGame sets g_bDirectX to true, so the display mode is put back only if something
    // has cleared it since.
    if (!globals.g_bDirectX) RestoreDisplayMode(globals.g_hWnd);
    globals.g_ptrBackBuffer.reset();
    throw GameEnded{0};
}

int RunGameInWindow(platform::Platform& platform, const platform::GameWindowOptions& options,
                    const std::function<void(platform::GameWindow& window)>& play) {
    const std::unique_ptr<platform::GameWindow> window = platform.windows->CreateGameWindow(options);
    if (!window) return 1;
    GameWindowEvents events;
    window->SetListener(&events);
    window->Show();
    // If play returns, ShutdownGame throws GameEnded, so both normal and early endings reach the
    // catch; any other exception passes straight through.
    try {
        InitializeGame(window.get());
        play(*window);
        // Play ended without closing the window first.
        ShutdownGame();
    } catch (const GameEnded& ended) {
        // Events is declared after window and so is destroyed first; clearing the listener keeps
        // the window from holding a pointer to it.
        window->SetListener(nullptr);
        return ended.nExitCode;
    }
}

}  // namespace tovrik
