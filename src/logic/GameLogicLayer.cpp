#include "logic/GameLogicLayer.h"

#include "core/Diagnostics.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "logic/GameLifecycle.h"
#include "objects/FrameComposer.h"
#include "objects/GameObject.h"
#include "objects/GlobalRegistries.h"
#include "objects/SoundState.h"
#include "platform/Bitmap.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"
#include "shell/Randomize.h"

#include <fmt/format.h>

namespace tovrik {
namespace {

constexpr const char* kHelpFlagsFile = "\\HelpSys.txt";
constexpr const char* kSavedGameFile = "userdata.txt";
constexpr const char* kMusicFile = "\\info\\doodle.wma";

void DrawTimerProc(platform::TimerId) {
    GlobalVariables& globals = Globals();
    if (!globals.g_bAppActive || !globals.g_ptrGameLogicLayer) return;
    const std::shared_ptr<GameLogicLayer> layer = globals.g_ptrGameLogicLayer;
    layer->draw();
}

}  // namespace

GameLogicLayer::GameLogicLayer() = default;
GameLogicLayer::~GameLogicLayer() = default;

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void GameLogicLayer::Initialize(intptr_t surface) {
    platform::Platform& platform = platform::CurrentPlatform();
    if (platform.windows) platform.windows->ShowSystemCursor(false);
    m_hScreenDC = surface;
    m_ptrScreenKeeper = std::make_unique<ScreenKeeper>();
    m_ptrScreenKeeper->InitializeScreenKeeper("\\Info\\screens.txt", weak_from_this(), surface);
    m_hBackDC = std::make_unique<platform::Bitmap>(800, 600);
    LoadHelpFlags();
    m_ptrScreenKeeper->LoadGame(kSavedGameFile);
    m_bFloorDonePending = false;
}

void GameLogicLayer::TurnOn() {
    m_ptrCurrentScreen = m_ptrScreenKeeper->GetScreen("introscreen");
    m_ptrMusic = std::make_shared<SoundState>();
    m_ptrMusic->Name = "doodle";
    m_ptrMusic->Initialize(kMusicFile, false);
    m_ptrMusic->SetLoopState("loop");
    m_ptrMusic->PlaySound();
    m_ptrMusic->SetRate(1.0);
    m_ptrMusic->SetVolume(-400);
    if (m_ptrCurrentScreen) m_ptrCurrentScreen->TurnOn();
    m_ptrToolsScreen = m_ptrScreenKeeper->GetScreen("tools");
    if (m_ptrToolsScreen) m_ptrToolsScreen->TurnOn();
    m_strToolsState = "off";
    m_strCurrentCursor = "hand";
    m_ptrCursorsScreen = m_ptrScreenKeeper->GetScreen("cursors");
    if (m_ptrCursorsScreen) m_ptrCursorsScreen->TurnOn();
    m_ptrPersonCursor = Globals().g_bPersonalize ? FindGlobalObject("personcursor") : nullptr;
    if (m_ptrPersonCursor && m_ptrCursorsScreen) m_ptrCursorsScreen->AddChildObject(m_ptrPersonCursor);
    m_ptrCursorObject = FindGlobalObject("handcursor");
    if (m_ptrCursorObject && m_ptrCursorsScreen) m_ptrCursorsScreen->AddChildObject(m_ptrCursorObject);
    m_nDrawTimerID = platform::CurrentPlatform().timers->StartTimer(kDrawIntervalMs, DrawTimerProc);
}

void GameLogicLayer::TurnOff() {
    if (m_nDrawTimerID != 0) platform::CurrentPlatform().timers->KillTimer(m_nDrawTimerID);
    m_nDrawTimerID = 0;
    if (platform::CurrentPlatform().windows) platform::CurrentPlatform().windows->ShowSystemCursor(true);
    if (!m_bGameReset && m_ptrScreenKeeper) m_ptrScreenKeeper->SaveGame(kSavedGameFile);
    SaveHelpFlags();
}

void GameLogicLayer::Release() {
    if (m_ptrCurrentScreen) {
        m_ptrCurrentScreen->TurnOff();
        if (m_ptrScreenKeeper) m_ptrScreenKeeper->SaveScreen(*m_ptrCurrentScreen);
    }
    m_ptrCurrentScreen.reset();
    if (m_ptrPreviousScreen) m_ptrPreviousScreen->TurnOff();
    m_ptrPreviousScreen.reset();
    for (auto* screen : {&m_ptrToolsScreen, &m_ptrCursorsScreen}) {
        if (*screen) (*screen)->TurnOff();
        screen->reset();
    }
    if (m_ptrCursorObject) m_ptrCursorObject->Release(false);
    m_ptrCursorObject.reset();
    m_ptrPersonCursor.reset();
    Globals().g_colAnimatedObjects.reset();
    if (m_ptrScreenKeeper) m_ptrScreenKeeper->Release();
    m_ptrScreenKeeper.reset();
    if (m_nDrawTimerID != 0) platform::CurrentPlatform().timers->KillTimer(m_nDrawTimerID);
    m_nDrawTimerID = 0;
    m_hBackDC.reset();
    m_ptrMusic.reset();
}

// ---------------------------------------------------------------------------------------------------
// Help flags

void GameLogicLayer::LoadHelpFlags() {
    m_help = HelpFlags{};
    if (!FileExists(kHelpFlagsFile)) return;
    const std::unique_ptr<TextStream> file = OpenTextFile(kHelpFlagsFile, IOMode::ForReading, false);
    if (!file) return;
    for (bool* flag : {&m_help.bMedicalBook, &m_help.bPatientRoom, &m_help.bToolRoom, &m_help.bElevator,
                       &m_help.bToolItem}) {
        std::string line;
        if (!file->TryReadLine(line)) break;
        *flag = EqualsNoCase(Trim(line), "True");
    }
}

void GameLogicLayer::SaveHelpFlags() const {
    const std::unique_ptr<ReplacingTextFile> file = ReplacingTextFile::Open(kHelpFlagsFile);
    if (!file) return;
    bool written = true;
    for (bool flag : {m_help.bMedicalBook, m_help.bPatientRoom, m_help.bToolRoom, m_help.bElevator, m_help.bToolItem}) {
        written = written && file->Stream().WriteLine(BooleanText(flag));
    }
    if (written) file->Commit();
}

// ---------------------------------------------------------------------------------------------------
// Messages

void GameLogicLayer::SendTo(const std::shared_ptr<GameObject>& screen, const std::string& message) {
    if (!screen) return;
    const std::shared_ptr<GameObject> keep = screen;
    bool isValid = false;
    keep->HandleMessage(message, nullptr, false, isValid);
}

void GameLogicLayer::HandleMessage(std::string_view message) {
    bool isValid = false;
    HandleMessage(message, nullptr, false, isValid);
}

void GameLogicLayer::HandleMessage(std::string_view message, GameObject* child, bool, bool&) {
    // A message may end in a screen change or the end of the game: the layer outlives the call.
    const std::shared_ptr<GameLogicLayer> keepAlive = weak_from_this().lock();
    const std::vector<std::string> words = SplitNonEmpty(message, "_");
    const std::string verb = words.empty() ? "" : words[0];
    const std::string target = words.size() > 1 ? words[1] : "";
    const auto is = [&](std::string_view word) { return EqualsNoCase(verb, word); };
    const auto has = [&](std::string_view word) { return ContainsNoCase(message, word); };

    if (is("cursor")) {
        if (words.size() > 1) ChangeCursor(target);
    } else if (is("tool")) {
        ToolProtocol(words);
    } else if (is("toscreen")) {
        ToScreen(words);
    } else if (has("subtoydone")) {
        m_strToolsState = "on";
        SendToSelf("cursor_" + m_strPreviousCursor);
        for (const char* m : {"showtype_patient", "showtype_doctor", "showobj_quit1", "hidetype_canvasobject"}) {
            SendTo(m_ptrCurrentScreen, m);
        }
    } else if (has("subtoystart")) {
        m_strToolsState = "off";
        SendToSelf("cursor_hand");
        for (const char* m : {"hidetype_patient", "hidetype_doctor", "showtype_button", "hideobj_quit1",
                              "showtype_canvasobject"}) {
            SendTo(m_ptrCurrentScreen, m);
        }
    } else if (has("subgamedone")) {
        SubgameDone();
    } else if (is("subgame")) {
        if (words.size() > 1) SubgameProtocol(target);
    } else if (has("resetalltools")) {
        SendTo(m_ptrToolsScreen, "removeallchildren");
        SendToSelf("cursor_hand");
    } else if (has("resettools")) {
        SendTo(m_ptrToolsScreen, "removechildren");
        SendToSelf("cursor_hand");
    } else if (has("buynow")) {
        platform::CurrentPlatform().shell->OpenWebAddress(kPurchasePage);
        SendToSelf("exitgame");
    } else if (has("screenprevious")) {
        ScreenPrevious();
    } else if (is("cs")) {
        if (words.size() > 1) ChangeScreen(target);
    } else if (is("removeobj")) {
        if (ContainsNoCase(target, "currenttool") && m_ptrToolsScreen) {
            m_ptrToolsScreen->RemoveChild(m_strCurrentCursor + "tool");
            m_strPreviousCursor.clear();
            m_strCurrentCursor = "hand";
            SendToSelf("cursor_hand");
        }
    } else if (is("toobj")) {
        SendTo(m_ptrCurrentScreen, std::string(message));
    } else if (is("mouseclick") || is("mousemove")) {
        const std::optional<int16_t> x = words.size() > 1 ? TextToInt16(words[1]) : std::nullopt;
        const std::optional<int16_t> y = words.size() > 2 ? TextToInt16(words[2]) : std::nullopt;
        if (x && y) is("mouseclick") ? MapMouseClick(*x, *y) : MapMouseCoords(*x, *y);
    } else if (is("hideobj")) {
        if (child != nullptr && m_ptrCurrentScreen && !EqualsNoCase(child->ObjectName, m_ptrCurrentScreen->ObjectName)) {
            SendTo(m_ptrCurrentScreen, std::string(message));
        }
    } else if (is("playmusic")) {
        if (m_ptrMusic) m_ptrMusic->PlaySound();
    } else if (is("stopmusic")) {
        StopMusic();
    } else if (is("playfloordone")) {
        m_bFloorDonePending = true;
    } else if (is("playdemodone")) {
        m_bDemoDonePending = true;
    } else if (is("resetgame")) {
        DeleteFileIfExists("\\" + std::string(kSavedGameFile));
        m_bGameReset = true;
    } else if (is("exitondemand")) {
        m_bExitOnDemand = true;
        SendTo(m_ptrCursorsScreen, "showtype_dialog");
    } else if (is("endexitondemand")) {
        m_bExitOnDemand = false;
    } else if (is("exitgame")) {
        StopMusic();
        ShutdownGame();
    } else if (has("valuescreen")) {
        ChooseValueScreen();
    }
}

void GameLogicLayer::ToScreen(const std::vector<std::string>& words) {
    if (words.size() < 2) return;
    const std::string& name = words[1];
    std::shared_ptr<GameObject> target;
    bool fromKeeper = false;
    if (EqualsNoCase(name, "tools")) {
        target = m_ptrToolsScreen;
    } else if (EqualsNoCase(name, "cursors")) {
        target = m_ptrCursorsScreen;
    } else if (EqualsNoCase(name, "currentscreen")) {
        target = m_ptrCurrentScreen;
    } else {
        target = m_ptrScreenKeeper ? m_ptrScreenKeeper->GetScreen(name) : nullptr;
        fromKeeper = true;
    }
    if (!target) {
        diag::Warn("toscreen: there is no screen '{}'", name);
        return;
    }
    SendTo(target, JoinWords(words, 2, "_"));
    if (fromKeeper) m_ptrScreenKeeper->SaveScreen(*target);
}

void GameLogicLayer::ChangeCursor(const std::string& name) {
    m_strPreviousCursor = m_strCurrentCursor;
    m_strCurrentCursor = name;
    if (m_ptrCursorObject) {
        m_ptrCursorObject->TurnOff();
        if (m_ptrCursorsScreen) m_ptrCursorsScreen->RemoveChild(m_ptrCursorObject->ObjectName);
    }
    m_ptrCursorObject = FindGlobalObject(name + "cursor");
    if (m_ptrCursorObject && m_ptrCursorsScreen) {
        m_ptrCursorsScreen->AddChildObject(m_ptrCursorObject);
        m_ptrCursorObject->TurnOn();
    }
    m_bSkipScreenClick = true;
}

void GameLogicLayer::ToolProtocol(const std::vector<std::string>& words) {
    if (words.size() > 3 || words.size() < 2) return;
    const std::string& what = words[1];
    if (EqualsNoCase(what, "yes")) {
        if (words.size() < 3) return;
        const std::string& tool = words[2];
        SendTo(m_ptrCurrentScreen, "toobj_" + tool + "_runscript_toolwon");
        if (!m_help.bToolItem && !EqualsNoCase(tool, "medicalbook")) {
            SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_helptoolitem");
            m_help.bToolItem = true;
        }
    } else if (EqualsNoCase(what, "alreadyhavetool")) {
        SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_alreadyhaveone");
    } else if (EqualsNoCase(what, "toomany")) {
        SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_toomany");
    } else {
        SendTo(m_ptrToolsScreen, "Addchild?_" + what);
    }
}

void GameLogicLayer::SubgameProtocol(const std::string& result) {
    const bool personalize = Globals().g_bPersonalize;
    if (EqualsNoCase(result, "won") || EqualsNoCase(result, "lost")) {
        if (personalize) SendToSelf("toscreen_cursors_showobj_personcursor");
        SendToSelf("subgamedone");
        SendTo(m_ptrCurrentScreen, EqualsNoCase(result, "won") ? "totype_patient_useraction_gamewon"
                                                                : "totype_patient_useraction_gamelost");
        m_bSkipScreenClick = false;
        return;
    }
    if (personalize) SendToSelf("toscreen_cursors_hideobj_personcursor");
    SendToSelf("cs_" + result);
    if (m_ptrScreenKeeper) m_ptrScreenKeeper->FreeToReleaseScreen(m_ptrPreviousScreen.get());
}

void GameLogicLayer::SubgameDone() {
    if (!m_ptrPreviousScreen) return;  // no screen to go back to
    SendToSelf("cs_" + m_ptrPreviousScreen->ObjectName);
    SendToSelf("cursor_" + m_strPreviousCursor);
}

void GameLogicLayer::ScreenPrevious() {
    if (!m_ptrPreviousScreen || !m_ptrCurrentScreen) return;
    m_ptrCurrentScreen->TurnOff();
    m_ptrScreenKeeper->SaveScreen(*m_ptrCurrentScreen);
    m_ptrScreenKeeper->FreeToReleaseScreen(m_ptrCurrentScreen.get());
    m_ptrScreenKeeper->LoadScreen(*m_ptrPreviousScreen);
    m_ptrCurrentScreen = std::move(m_ptrPreviousScreen);
    m_ptrPreviousScreen.reset();
    m_ptrCurrentScreen->TurnOn();
}

void GameLogicLayer::ChangeScreen(const std::string& name) {
    if (!m_ptrScreenKeeper || !m_ptrScreenKeeper->DoesScreenExist(name)) {
        diag::Warn("cs: there is no screen '{}'", name);
        return;
    }
    const std::shared_ptr<GameObject> oldCurrent = m_ptrCurrentScreen;
    const std::shared_ptr<GameObject> oldPrevious = m_ptrPreviousScreen;
    if (oldCurrent) {
        oldCurrent->TurnOff();
        m_ptrScreenKeeper->SaveScreen(*oldCurrent);
    }
    // After a change to the screen already shown, the previous screen is the current one: it stays
    // protected, or making room in the cache could release it while "screenprevious" still needs it.
    if (oldPrevious != oldCurrent) m_ptrScreenKeeper->FreeToReleaseScreen(oldPrevious.get());
    m_ptrPreviousScreen = oldCurrent;
    m_ptrCurrentScreen = m_ptrScreenKeeper->GetScreen(name);
    if (!m_ptrCurrentScreen) {
        // The screen could not be built: the old one stays.
        m_ptrCurrentScreen = oldCurrent;
        m_ptrPreviousScreen = oldPrevious;
        if (m_ptrCurrentScreen) m_ptrCurrentScreen->TurnOn();
        return;
    }
    m_ptrCurrentScreen->TurnOn();
    if (ContainsNoCase(name, "room") || ContainsNoCase(name, "hall")) {
        m_strToolsState = "on";
        if (m_ptrToolsScreen) m_ptrToolsScreen->TurnOn();
    } else {
        m_strToolsState = "off";
        SendToSelf("cursor_hand");
    }
    GiveOneTimeHelp(name);
    if (m_bFloorDonePending) {
        SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_floordone");
        m_bFloorDonePending = false;
    }
    if (m_bDemoDonePending) {
        SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_floordone");
        m_bDemoDonePending = false;
    }
}

void GameLogicLayer::GiveOneTimeHelp(const std::string& name) {
    const auto help = [&](bool& flag, bool applies, const char* state) {
        if (flag || !applies) return;
        SendTo(m_ptrCurrentScreen, fmt::format("toobj_doctor_runstate_{}", state));
        flag = true;
    };
    const auto has = [&](const char* word) { return ContainsNoCase(name, word); };
    help(m_help.bMedicalBook, EqualsNoCase(name, "floor1hall1"), "helpmedicalbook");
    help(m_help.bPatientRoom, has("door") && !has("empty") && !has("elevator") && !has("screen"), "helppatientroom");
    help(m_help.bToolRoom, has("empty") && !has("general"), "helptoolroom");
    help(m_help.bElevator, EqualsNoCase(name, "elevator"), "helpelevator");
}

void GameLogicLayer::ChooseValueScreen() {
    Randomize();
    const double r = RoundHalfEven(Random().Next() * 3);
    const char* screen = r == 2 ? "reminderscreen2" : r == 1 ? "reminderscreen1" : "reminderscreen3";
    SendToSelf(std::string("cs_") + screen);
}

// ---------------------------------------------------------------------------------------------------
// Mouse, music, drawing

void GameLogicLayer::MoveCursors(int16_t x, int16_t y) {
    if (m_ptrCursorObject) {
        m_ptrCursorObject->xpos = static_cast<int16_t>(x - 16);
        m_ptrCursorObject->ypos = static_cast<int16_t>(y - 8);
    }
}

void GameLogicLayer::MapMouseClick(int16_t x, int16_t y) {
    const std::shared_ptr<GameLogicLayer> keepAlive = weak_from_this().lock();
    MoveCursors(x, y);
    const std::string action = m_strCurrentCursor + "mouseclick";
    if (m_bExitOnDemand && m_ptrCursorsScreen) std::shared_ptr(m_ptrCursorsScreen)->UpdateGameObject(x, y, action);
    if (EqualsNoCase(m_strToolsState, "on") && m_ptrToolsScreen) {
        std::shared_ptr(m_ptrToolsScreen)->UpdateGameObject(x, y, action);
    }
    if (!m_bSkipScreenClick && m_ptrCurrentScreen) std::shared_ptr(m_ptrCurrentScreen)->UpdateGameObject(x, y, action);
    m_bSkipScreenClick = false;
}

void GameLogicLayer::MapMouseCoords(int16_t x, int16_t y) {
    const std::shared_ptr<GameLogicLayer> keepAlive = weak_from_this().lock();
    if (Globals().g_bPersonalize && m_ptrPersonCursor) {
        m_ptrPersonCursor->xpos = static_cast<int16_t>(x - 82);
        m_ptrPersonCursor->ypos = static_cast<int16_t>(y - 50);
    }
    MoveCursors(x, y);
    const std::string action = m_strCurrentCursor + "mouseover";
    if (m_bExitOnDemand && m_ptrCursorsScreen) std::shared_ptr(m_ptrCursorsScreen)->UpdateGameObject(x, y, action);
    if (EqualsNoCase(m_strToolsState, "on") && m_ptrToolsScreen) {
        std::shared_ptr(m_ptrToolsScreen)->UpdateGameObject(x, y, action);
    }
    if (m_ptrCurrentScreen) std::shared_ptr(m_ptrCurrentScreen)->UpdateGameObject(x, y, action);
}

// Coming back from the background, the music plays on from where it was paused.
void GameLogicLayer::PlaySound() {
    if (m_ptrMusic) m_ptrMusic->Resume();
}

void GameLogicLayer::PauseSound() {
    if (m_ptrMusic) m_ptrMusic->Pause();
}

void GameLogicLayer::StopMusic() {
    if (m_ptrMusic) m_ptrMusic->StopSound();
}

void GameLogicLayer::draw() { drawDD(); }

void GameLogicLayer::ComposeFrame() {
    const FrameLayers layers{m_ptrCurrentScreen.get(), m_ptrToolsScreen.get(), m_strToolsState,
                             m_ptrCursorsScreen.get()};
    if (Globals().g_bDirectX) {
        ComposeFrameDirectX(layers);
    } else if (m_hBackDC) {
        ComposeFrameBitmap(layers, *m_hBackDC);
    }
}

void GameLogicLayer::drawDD() {
    if (++m_nFrameCount >= kMusicRestartTicks) {
        if (m_ptrMusic) m_ptrMusic->PlaySound();
        m_nFrameCount = 0;
    }
    if (!m_ptrCurrentScreen) return;
    ComposeFrame();
}

}  // namespace tovrik
