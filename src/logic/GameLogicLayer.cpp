/*
 * Owns the screen keeper, the four live screens (current, previous, tools, cursors), the cursor
 * objects and the music, and routes the game's underscore-separated text messages among them.
 * HandleMessage splits a message into words and dispatches it through kLogicRows to the
 * LogicMessageRows handlers; these change screens, cursors and tool state, set pending flags, or
 * pass text down to a screen through SendTo. Pointer input arrives as "mousemove" and "mouseclick"
 * messages and is handed to the screens through UpdateGameObject. A platform timer calls draw,
 * which composes each frame. The calls run in order Initialize, TurnOn, then TurnOff and Release,
 * and the layer must be owned by a shared_ptr because several methods use weak_from_this().
 */
#include "logic/GameLogicLayer.h"

#include "core/Diagnostics.h"
#include "core/GameArea.h"
#include "core/MessageTable.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "image/Bitmap.h"
#include "logic/GameLifecycle.h"
#include "objects/FrameComposer.h"
#include "objects/GameObject.h"
#include "objects/GlobalRegistries.h"
#include "objects/MessageLog.h"
#include "objects/SoundState.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"
#include "shell/ParentNotices.h"
#include "shell/Randomize.h"

#include <fmt/format.h>

#include <algorithm>

namespace tovrik {
namespace {

constexpr const char* kHelpFlagsFile = "\\HelpSys.txt";
constexpr const char* kSavedGameFile = "userdata.txt";
constexpr const char* kMusicFile = "\\info\\doodle.wma";

// Runs on every timer tick; it does nothing while the app is inactive or after the layer has been
// reset, and it holds its own reference so a draw that ends the game cannot free the layer
// mid-call.
void DrawTimerProc(platform::TimerId) {
    GlobalVariables& globals = Globals();
    if (!globals.g_bAppActive || !globals.g_ptrGameLogicLayer) return;
    const std::shared_ptr<GameLogicLayer> held = Hold(globals.g_ptrGameLogicLayer);
    held->draw();
}

// The global object that draws the pointer of a cursor; a missing or renamed one would take the
// pointer away without a word.
std::shared_ptr<GameObject> FindCursorObject(const std::string& cursor) {
    // The cursor "hand" is drawn by the global object "handcursor".
    std::shared_ptr<GameObject> object = FindGlobalObject(cursor + "cursor");
    if (!object) diag::Warn("cursor '{}': there is no global object '{}cursor'; no pointer is drawn", cursor, cursor);
    return object;
}

}  // namespace

GameLogicLayer::GameLogicLayer() = default;
GameLogicLayer::~GameLogicLayer() = default;

// ---------------------------------------------------------------------------------------------------
// Lifecycle

void GameLogicLayer::Initialize() {
    platform::Platform& platform = platform::CurrentPlatform();
    // The system pointer is hidden while the game draws its own through the cursor objects;
    // TurnOff shows it again.
    if (platform.windows) platform.windows->ShowSystemCursor(false);
    m_ptrScreenKeeper = std::make_unique<ScreenKeeper>();
    // The keeper must exist before the saved game is loaded into it.
    m_ptrScreenKeeper->InitializeScreenKeeper("\\Info\\screens.txt", weak_from_this());
    LoadHelpFlags();
    m_ptrScreenKeeper->LoadGame(kSavedGameFile);
    // A "playfloordone" left pending from an earlier run of the layer is dropped.
    m_bFloorDonePending = false;
}

void GameLogicLayer::TurnOn() {
    // The game always starts on "introscreen", whatever screen the saved game was last on.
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
    // The person cursor is used only when personalizing; otherwise it stays null and
    // MapMouseCoords never moves it.
    m_ptrPersonCursor = Globals().g_bPersonalize ? FindGlobalObject("personcursor") : nullptr;
    if (m_ptrPersonCursor && m_ptrCursorsScreen) m_ptrCursorsScreen->AddChildObject(m_ptrPersonCursor);
    m_ptrCursorObject = FindCursorObject("hand");
    if (m_ptrCursorObject && m_ptrCursorsScreen) m_ptrCursorsScreen->AddChildObject(m_ptrCursorObject);
    // Started last, so the first tick finds the screens, the cursors and the music already in
    // place.
    m_nDrawTimerID = platform::CurrentPlatform().timers->StartTimer(kDrawIntervalMs, DrawTimerProc);
}

void GameLogicLayer::TurnOff() {
    // The timer is stopped first, so no frame is drawn while saving.
    if (m_nDrawTimerID != 0) platform::CurrentPlatform().timers->KillTimer(m_nDrawTimerID);
    m_nDrawTimerID = 0;
    if (platform::CurrentPlatform().windows) platform::CurrentPlatform().windows->ShowSystemCursor(true);
    // After "resetgame" has deleted the saved game, skipping this keeps the save from being
    // written back.
    if (!m_bGameReset) SaveProgress();
    SaveHelpFlags();
}

// A save that fails (a full disk) keeps the previous file; the player's progress since then is only in
// memory, so the failure is told (to the parent once a run) and the save tried again at every screen
// change until it succeeds.
void GameLogicLayer::SaveProgress() {
    if (!m_ptrScreenKeeper) return;
    // The flag stays set until a save succeeds; ChangeScreen checks it on every screen change.
    m_bSavePending = !m_ptrScreenKeeper->SaveGame(kSavedGameFile);
    if (m_bSavePending) {
        diag::Warn("{}: the game could not be saved; the save is tried again at the next change of screen",
                   kSavedGameFile);
        TellParentNotSaved(NotSaved::SavedGame, kSavedGameFile);
    }
}

void GameLogicLayer::Release() {
    if (m_ptrCurrentScreen) {
        m_ptrCurrentScreen->TurnOff();
        // Only the current screen is saved here; the previous one was saved when ChangeScreen or
        // ScreenPrevious turned it off.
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
    // Stops the timer here too, in case Release runs without TurnOff.
    if (m_nDrawTimerID != 0) platform::CurrentPlatform().timers->KillTimer(m_nDrawTimerID);
    m_nDrawTimerID = 0;
    m_hBackDC.reset();
    m_ptrMusic.reset();
}

// ---------------------------------------------------------------------------------------------------
// Help flags

void GameLogicLayer::LoadHelpFlags() {
    // Starts from the defaults, so a missing file, or one with fewer than five lines, leaves the
    // remaining flags at their defaults.
    m_help = HelpFlags{};
    if (!FileExists(kHelpFlagsFile)) return;
    const std::unique_ptr<TextStream> file = OpenTextFile(kHelpFlagsFile, IOMode::ForReading, false);
    if (!file) return;
    // The five flags are read in a fixed order, which must match the order SaveHelpFlags writes
    // them; only a trimmed, case-insensitive "True" counts as set.
    for (bool* flag : {&m_help.bMedicalBook, &m_help.bPatientRoom, &m_help.bToolRoom, &m_help.bElevator,
                       &m_help.bToolItem}) {
        std::string line;
        if (!file->TryReadLine(line)) break;
        *flag = EqualsNoCase(Trim(line), "True");
    }
}

void GameLogicLayer::SaveHelpFlags() const {
    const std::unique_ptr<ReplacingTextFile> file = ReplacingTextFile::Open(kHelpFlagsFile);
    if (!file) {
        TellParentNotSaved(NotSaved::SavedGame, kHelpFlagsFile);
        return;
    }
    bool written = true;
    for (bool flag : {m_help.bMedicalBook, m_help.bPatientRoom, m_help.bToolRoom, m_help.bElevator, m_help.bToolItem}) {
        // After the first failed write, short-circuiting skips the rest, and the file is not
        // committed.
        written = written && file->Stream().WriteLine(BooleanText(flag));
    }
    // The replacement takes effect only on Commit, so a failed save leaves the previous file in
    // place and is only reported.
    if (!(written && file->Commit())) TellParentNotSaved(NotSaved::SavedGame, kHelpFlagsFile);
}

// ---------------------------------------------------------------------------------------------------
// Messages

void GameLogicLayer::SendTo(const std::shared_ptr<GameObject>& screen, const std::string& message) {
    if (!screen) return;
    const std::shared_ptr<GameObject> held = Hold(screen);
    // Only after this check does anything reach the target screen; a null screen gets nothing and
    // is not recorded.
    RecordRoutedMessage("GameLogic", message, held->ObjectName);
    // The stack of messages on their way down is what IsBeingSentTo reads; the guard pops the
    // entry even if HandleMessage throws, such as GameEnded from "exitgame".
    m_colMessagesGoingDown.push_back({held.get(), message});
    struct Sent {
        std::vector<MessageGoingDown>& going;
        ~Sent() { going.pop_back(); }
    } sent{m_colMessagesGoingDown};
    held->HandleMessage(message, nullptr);
}

bool GameLogicLayer::IsBeingSentTo(const GameObject* screen, std::string_view message) const {
    return std::any_of(m_colMessagesGoingDown.begin(), m_colMessagesGoingDown.end(), [&](const MessageGoingDown& sent) {
        // The whole stack is searched, so an outer send still counts while nested sends are under
        // way; the texts are compared without regard to case.
        return sent.ptrScreen == screen && EqualsNoCase(sent.strMessage, message);
    });
}

// A screen's own rules send some messages up whole: every screen anything with "subgame" in it, a
// subgame screen anything with "won", "lost" or "done". A "toobj" message with such a word, on its
// way down, would come straight back and go down again for ever. The rule: a message the layer is
// sending down to a screen is not taken back from that screen; the screen's base routing delivers it
// to the child it names, as it does every other "toobj" message.
void GameLogicLayer::SendObjectMessageDown(std::string_view message, GameObject* sender) {
    if (sender != nullptr && IsBeingSentTo(sender, message)) {
        // The qualified call skips the screen's own rules and runs only GameObject's base routing.
        // For example, the layer sends "toobj_x_subgamewon" to the current screen, and the screen
        // sends it back up with itself as sender; it matches here, so the base routing hands it to
        // child x.
        sender->GameObject::HandleMessage(message, nullptr);
        return;
    }
    SendTo(m_ptrCurrentScreen, std::string(message));
}

void GameLogicLayer::HandleMessage(std::string_view message) {
    HandleMessage(message, nullptr);
}

// The message as the layer's rows see it.
struct LogicMessage {
    GameLogicLayer& layer;
    std::string_view text;
    const std::vector<std::string>& words;
    GameObject* child;

    // Word 0 is the verb; a target needs at least one more word.
    bool HasTarget() const { return words.size() > 1; }
    const std::string& Target() const { return words[1]; }
    // Word 2 and word 3 as 16-bit game pixels.
    std::optional<std::pair<int16_t, int16_t>> Point() const {
        // "mousemove_120_45" gives (120, 45); if either word is missing or fails to read as
        // int16_t, the result is nullopt and the pointer message is ignored.
        const std::optional<int16_t> x = words.size() > 1 ? TextToInt16(words[1]) : std::nullopt;
        const std::optional<int16_t> y = words.size() > 2 ? TextToInt16(words[2]) : std::nullopt;
        if (!x || !y) return std::nullopt;
        return std::pair{*x, *y};
    }
};

// The layer's rows; a friend of GameLogicLayer.
struct LogicMessageRows {
    static void Cursor(LogicMessage& m) {
        if (m.HasTarget()) m.layer.ChangeCursor(m.Target());
    }
    static void Tool(LogicMessage& m) { m.layer.ToolProtocol(m.words); }
    static void ToScreen(LogicMessage& m) { m.layer.ToScreen(m.words); }
    static void SubToyDone(LogicMessage& m) {
        GameLogicLayer& layer = m.layer;
        // "on" makes the tools screen receive pointer actions and is passed to frame composition.
        layer.m_strToolsState = "on";
        // Goes back through ChangeCursor: SubToyStart's "cursor_hand" saved the cursor in use as
        // the previous one, so this restores it.
        layer.SendToSelf("cursor_" + layer.m_strPreviousCursor);
        for (const char* message : {"showtype_patient", "showtype_doctor", "showobj_quit1", "hidetype_canvasobject"}) {
            layer.SendTo(layer.m_ptrCurrentScreen, message);
        }
    }
    static void SubToyStart(LogicMessage& m) {
        GameLogicLayer& layer = m.layer;
        layer.m_strToolsState = "off";
        layer.SendToSelf("cursor_hand");
        for (const char* message : {"hidetype_patient", "hidetype_doctor", "showtype_button", "hideobj_quit1",
                                    "showtype_canvasobject"}) {
            layer.SendTo(layer.m_ptrCurrentScreen, message);
        }
    }
    static void SubgameDone(LogicMessage& m) { m.layer.SubgameDone(); }
    static void Subgame(LogicMessage& m) {
        if (m.HasTarget()) m.layer.SubgameProtocol(m.Target());
    }
    // "removeallchildren" and "removechildren" are the tools screen's own messages; both rows put
    // the hand cursor back.
    static void ResetAllTools(LogicMessage& m) {
        m.layer.SendTo(m.layer.m_ptrToolsScreen, "removeallchildren");
        m.layer.SendToSelf("cursor_hand");
    }
    static void ResetTools(LogicMessage& m) {
        m.layer.SendTo(m.layer.m_ptrToolsScreen, "removechildren");
        m.layer.SendToSelf("cursor_hand");
    }
    static void BuyNow(LogicMessage& m) {
        // Opens the purchase page, then ends the game through "exitgame".
        platform::CurrentPlatform().shell->OpenWebAddress(kPurchasePage);
        m.layer.SendToSelf("exitgame");
    }
    static void ScreenPrevious(LogicMessage& m) { m.layer.ScreenPrevious(); }
    static void ChangeScreen(LogicMessage& m) {
        if (m.HasTarget()) m.layer.ChangeScreen(m.Target());
    }
    // Only the tool in the hand can be removed from here.
    static void RemoveObj(LogicMessage& m) {
        GameLogicLayer& layer = m.layer;
        // The target word must contain "currenttool"; the child removed is the current cursor's
        // name plus "tool", such as "handtool" for "hand".
        if (!m.HasTarget() || !ContainsNoCase(m.Target(), "currenttool") || !layer.m_ptrToolsScreen) return;
        layer.m_ptrToolsScreen->RemoveChild(layer.m_strCurrentCursor + "tool");
        // The previous cursor is cleared, so a later restore of the previous cursor has nothing to
        // go back to.
        layer.m_strPreviousCursor.clear();
        layer.m_strCurrentCursor = "hand";
        layer.SendToSelf("cursor_hand");
    }
    static void ToObject(LogicMessage& m) { m.layer.SendObjectMessageDown(m.text, m.child); }
    static void MouseClick(LogicMessage& m) {
        if (const auto point = m.Point()) m.layer.MapMouseClick(point->first, point->second);
    }
    static void MouseMove(LogicMessage& m) {
        if (const auto point = m.Point()) m.layer.MapMouseCoords(point->first, point->second);
    }
    // Only from an object that is not the current screen itself, which would hear its own message.
    static void HideObj(LogicMessage& m) {
        const std::shared_ptr<GameObject>& screen = m.layer.m_ptrCurrentScreen;
        // The names are compared without regard to case, and the whole original text is passed on.
        if (m.child != nullptr && screen && !EqualsNoCase(m.child->ObjectName, screen->ObjectName)) {
            m.layer.SendTo(screen, std::string(m.text));
        }
    }
    static void PlayMusic(LogicMessage& m) {
        if (m.layer.m_ptrMusic) m.layer.m_ptrMusic->PlaySound();
    }
    static void StopMusic(LogicMessage& m) { m.layer.StopMusic(); }
    // Both "done" flags only take effect at the next ChangeScreen, which sends the doctor's
    // "floordone" state to the new screen.
    static void PlayFloorDone(LogicMessage& m) { m.layer.m_bFloorDonePending = true; }
    static void PlayDemoDone(LogicMessage& m) { m.layer.m_bDemoDonePending = true; }
    static void ResetGame(LogicMessage& m) {
        // The saved game is deleted now; the flag keeps TurnOff and ChangeScreen from saving it
        // again.
        DeleteFileIfExists("\\" + std::string(kSavedGameFile));
        m.layer.m_bGameReset = true;
    }
    static void ExitOnDemand(LogicMessage& m) {
        // While this is set, DeliverPointerAction also gives pointer actions to the cursors
        // screen, where the dialog is shown.
        m.layer.m_bExitOnDemand = true;
        m.layer.SendTo(m.layer.m_ptrCursorsScreen, "showtype_dialog");
    }
    static void EndExitOnDemand(LogicMessage& m) { m.layer.m_bExitOnDemand = false; }
    static void ExitGame(LogicMessage& m) {
        m.layer.StopMusic();
        // Throws GameEnded through the dispatch; the nesting and send guards undo themselves as it
        // unwinds.
        ShutdownGame();
    }
    static void ValueScreen(LogicMessage& m) { m.layer.ChooseValueScreen(); }
    static void Ignore(LogicMessage&) {}
};

namespace {

using Row = MessageRow<LogicMessage>;
using enum MessageTest;
using R = LogicMessageRows;

// Equals reads word 1; contains reads the whole message.
constexpr Row kLogicRows[] = {
    {1, Equals, "cursor", R::Cursor},
    {2, Equals, "tool", R::Tool},
    {3, Equals, "toscreen", R::ToScreen},
    {4, Contains, "subtoydone", R::SubToyDone},
    {5, Contains, "subtoystart", R::SubToyStart},
    {6, Contains, "subgamedone", R::SubgameDone},
    {7, Equals, "subgame", R::Subgame},
    {8, Contains, "resetalltools", R::ResetAllTools},
    {9, Contains, "resettools", R::ResetTools},
    {10, Contains, "buynow", R::BuyNow},
    {11, Contains, "screenprevious", R::ScreenPrevious},
    {12, Equals, "cs", R::ChangeScreen},
    {13, Equals, "removeobj", R::RemoveObj},
    {14, Equals, "toobj", R::ToObject},
    {15, Equals, "mouseclick", R::MouseClick},
    {16, Equals, "mousemove", R::MouseMove},
    {17, Equals, "hideobj", R::HideObj},
    {18, Equals, "playmusic", R::PlayMusic},
    {19, Equals, "stopmusic", R::StopMusic},
    {20, Equals, "playfloordone", R::PlayFloorDone},
    {21, Equals, "playdemodone", R::PlayDemoDone},
    {22, Equals, "resetgame", R::ResetGame},
    {23, Equals, "exitondemand", R::ExitOnDemand},
    {24, Equals, "endexitondemand", R::EndExitOnDemand},
    {25, Equals, "exitgame", R::ExitGame},
    {26, Contains, "valuescreen", R::ValueScreen},
    {27, Always, "", R::Ignore},
};

}  // namespace

void GameLogicLayer::HandleMessage(std::string_view message, GameObject* child) {
    // A message may end in a screen change or the end of the game: the layer outlives the call.
    const std::shared_ptr<GameLogicLayer> held = Hold(weak_from_this());
    // Bounds how deep messages may nest through the layer: one that arrives at the limit is
    // dropped with a warning instead of recursing further.
    if (m_nMessageNesting >= kMaxMessageNesting) {
        diag::Warn("'{}' is dropped: messages loop through the game logic layer", message);
        return;
    }
    ++m_nMessageNesting;
    struct Unnest {
        int& nesting;
        ~Unnest() { --nesting; }
    } unnest{m_nMessageNesting};
    const std::vector<std::string> words = SplitNonEmpty(message, "_");
    // An empty message gives an empty verb.
    const std::string_view verb = words.empty() ? std::string_view() : std::string_view(words[0]);
    LogicMessage logic{*this, message, words, child};
    DispatchMessage(kLogicRows, logic, MessageSubject{verb, message});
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
        // Any other name is looked up in the keeper, which may return null.
        target = m_ptrScreenKeeper ? m_ptrScreenKeeper->GetScreen(name) : nullptr;
        fromKeeper = true;
    }
    if (!target) {
        diag::Warn("toscreen: there is no screen '{}'", name);
        return;
    }
    // "toscreen_cursors_showobj_personcursor" sends "showobj_personcursor" to the cursors screen.
    SendTo(target, JoinWords(words, 2, "_"));
    // A screen reached through the keeper has its changed state saved back; the three live screens
    // are not saved here.
    if (fromKeeper) m_ptrScreenKeeper->SaveScreen(*target);
}

void GameLogicLayer::ChangeCursor(const std::string& name) {
    m_strPreviousCursor = m_strCurrentCursor;
    m_strCurrentCursor = name;
    if (m_ptrCursorObject) {
        m_ptrCursorObject->TurnOff();
        // The old cursor object is turned off and taken out of the cursors screen before the new
        // one is added.
        if (m_ptrCursorsScreen) m_ptrCursorsScreen->RemoveChild(m_ptrCursorObject->ObjectName);
    }
    m_ptrCursorObject = FindCursorObject(name);
    if (m_ptrCursorObject && m_ptrCursorsScreen) {
        m_ptrCursorsScreen->AddChildObject(m_ptrCursorObject);
        m_ptrCursorObject->TurnOn();
    }
    // The click that chose this cursor is then not also given to the current screen; MapMouseClick
    // clears the flag after the click is delivered.
    m_bSkipScreenClick = true;
}

void GameLogicLayer::ToolProtocol(const std::vector<std::string>& words) {
    // Accepts only "tool_<what>" and "tool_<what>_<tool>".
    if (words.size() > 3 || words.size() < 2) return;
    const std::string& what = words[1];
    if (EqualsNoCase(what, "yes")) {
        if (words.size() < 3) return;
        const std::string& tool = words[2];
        SendTo(m_ptrCurrentScreen, "toobj_" + tool + "_runscript_toolwon");
        // The first tool won other than "medicalbook" also triggers the one-time tool help, which
        // is then remembered in the help flags.
        if (!m_help.bToolItem && !EqualsNoCase(tool, "medicalbook")) {
            SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_helptoolitem");
            m_help.bToolItem = true;
        }
    } else if (EqualsNoCase(what, "alreadyhavetool")) {
        SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_alreadyhaveone");
    } else if (EqualsNoCase(what, "toomany")) {
        SendTo(m_ptrCurrentScreen, "toobj_doctor_runstate_toomany");
    } else {
        // Any other word is offered to the tools screen to be added as a child.
        SendTo(m_ptrToolsScreen, "Addchild?_" + what);
    }
}

void GameLogicLayer::SubgameProtocol(const std::string& result) {
    const bool personalize = Globals().g_bPersonalize;
    // A result of "won" or "lost" goes back through "subgamedone" and then tells the patient how
    // it went; any other result is taken as the name of the screen to change to.
    if (EqualsNoCase(result, "won") || EqualsNoCase(result, "lost")) {
        if (personalize) SendToSelf("toscreen_cursors_showobj_personcursor");
        SendToSelf("subgamedone");
        SendTo(m_ptrCurrentScreen, EqualsNoCase(result, "won") ? "totype_patient_useraction_gamewon"
                                                                : "totype_patient_useraction_gamelost");
        // Clears the skip flag set by the cursor change inside "subgamedone".
        m_bSkipScreenClick = false;
        return;
    }
    if (personalize) SendToSelf("toscreen_cursors_hideobj_personcursor");
    SendToSelf("cs_" + result);
    // After the "cs_" above, the previous screen is the one just left; the keeper is now allowed
    // to release it, and SubgameDone returns to it by name.
    if (m_ptrScreenKeeper) m_ptrScreenKeeper->FreeToReleaseScreen(m_ptrPreviousScreen.get());
}

void GameLogicLayer::SubgameDone() {
    if (!m_ptrPreviousScreen) return;  // no screen to go back to
    // Returns by name through "cs_", so the screen is fetched from the keeper again rather than
    // taken from m_ptrPreviousScreen.
    SendToSelf("cs_" + m_ptrPreviousScreen->ObjectName);
    SendToSelf("cursor_" + m_strPreviousCursor);
}

void GameLogicLayer::ScreenPrevious() {
    if (!m_ptrPreviousScreen || !m_ptrCurrentScreen) return;
    m_ptrCurrentScreen->TurnOff();
    m_ptrScreenKeeper->SaveScreen(*m_ptrCurrentScreen);
    m_ptrScreenKeeper->FreeToReleaseScreen(m_ptrCurrentScreen.get());
    // The saved state is loaded back into the previous screen before it becomes current.
    m_ptrScreenKeeper->LoadScreen(*m_ptrPreviousScreen);
    m_ptrCurrentScreen = std::move(m_ptrPreviousScreen);
    // The previous screen is emptied, so a second "screenprevious" does nothing until another
    // screen change.
    m_ptrPreviousScreen.reset();
    m_ptrCurrentScreen->TurnOn();
}

void GameLogicLayer::ChangeScreen(const std::string& name) {
    if (!m_ptrScreenKeeper || !m_ptrScreenKeeper->DoesScreenExist(name)) {
        diag::Warn("cs: there is no screen '{}'", name);
        return;
    }
    // Copies are held so that a failed GetScreen can put both pointers back.
    const std::shared_ptr<GameObject> oldCurrent = m_ptrCurrentScreen;
    const std::shared_ptr<GameObject> oldPrevious = m_ptrPreviousScreen;
    if (oldCurrent) {
        oldCurrent->TurnOff();
        m_ptrScreenKeeper->SaveScreen(*oldCurrent);
    }
    // After a change to the screen already shown, the previous screen is the current one: it stays
    // protected, or making room in the cache could release it while "screenprevious" still needs it.
    if (oldPrevious != oldCurrent) m_ptrScreenKeeper->FreeToReleaseScreen(oldPrevious.get());
    // For example, with A current and B previous, "cs_C" saves A, lets B be released, makes A
    // previous and C current.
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
    // A name containing "room" or "hall", such as "floor1hall1", turns the tools on; any other
    // name hides them and resets the cursor to the hand.
    if (ContainsNoCase(name, "room") || ContainsNoCase(name, "hall")) {
        m_strToolsState = "on";
        if (m_ptrToolsScreen) m_ptrToolsScreen->TurnOn();
    } else {
        m_strToolsState = "off";
        SendToSelf("cursor_hand");
    }
    // Retries a failed save at every screen change, except after "resetgame".
    if (m_bSavePending && !m_bGameReset) SaveProgress();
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
        // Each piece of help is sent at most once: its flag is set here and stored in the help
        // flags file.
        if (flag || !applies) return;
        SendTo(m_ptrCurrentScreen, fmt::format("toobj_doctor_runstate_{}", state));
        flag = true;
    };
    const auto has = [&](const char* word) { return ContainsNoCase(name, word); };
    help(m_help.bMedicalBook, EqualsNoCase(name, "floor1hall1"), "helpmedicalbook");
    // "door" names a patient room unless the name also has "empty", "elevator" or "screen"; a name
    // with "door" and "empty" gets the tool-room help instead.
    help(m_help.bPatientRoom, has("door") && !has("empty") && !has("elevator") && !has("screen"), "helppatientroom");
    help(m_help.bToolRoom, has("empty") && !has("general"), "helptoolroom");
    help(m_help.bElevator, EqualsNoCase(name, "elevator"), "helpelevator");
}

void GameLogicLayer::ChooseValueScreen() {
    Randomize();
    // RoundHalfEven(Next()*3): for example, 0.45 gives 1.35, which rounds to 1, and 0.5 gives 1.5,
    // which rounds to 2. A value of 1 picks reminderscreen1, 2 picks reminderscreen2, and any
    // other picks reminderscreen3.
    const double r = RoundHalfEven(Random().Next() * 3);
    const char* screen = r == 2 ? "reminderscreen2" : r == 1 ? "reminderscreen1" : "reminderscreen3";
    SendToSelf(std::string("cs_") + screen);
}

// ---------------------------------------------------------------------------------------------------
// Mouse, music, drawing

void GameLogicLayer::MoveCursors(int16_t x, int16_t y) {
    if (m_ptrCursorObject) {
        // A pointer at (100, 50) puts the cursor object at (84, 42).
        m_ptrCursorObject->xpos = static_cast<int16_t>(x - 16);
        m_ptrCursorObject->ypos = static_cast<int16_t>(y - 8);
    }
}

void GameLogicLayer::DeliverPointerAction(int16_t x, int16_t y, const std::string& action, bool isClick) {
    const auto deliver = [&](const std::shared_ptr<GameObject>& screen) {
        // The action is the cursor's name plus the verb, such as "handmouseclick".
        if (const std::shared_ptr<GameObject> held = Hold(screen)) held->UpdateGameObject(x, y, action);
    };
    // Screens are given the action in a fixed order: the exit dialog first, then the tool bar when
    // shown, and last the current screen.
    if (m_bExitOnDemand) deliver(m_ptrCursorsScreen);
    if (EqualsNoCase(m_strToolsState, "on")) deliver(m_ptrToolsScreen);
    // Read only now: a click on the tool bar that changed the cursor has set the skip flag.
    if (!isClick || !m_bSkipScreenClick) deliver(m_ptrCurrentScreen);
}

void GameLogicLayer::ReloadCurrentScreen() {
    if (!m_ptrCurrentScreen || !m_ptrScreenKeeper) return;
    const std::shared_ptr<GameLogicLayer> held = Hold(weak_from_this());
    const std::shared_ptr<GameObject> old = m_ptrCurrentScreen;
    // Files changed behind the game's back: the paths it remembers may be stale.
    CurrentGameDirectory().Forget();
    old->TurnOff();
    const std::shared_ptr<GameObject> fresh = m_ptrScreenKeeper->ReloadScreen(*old);
    if (!fresh) {
        diag::Warn("{}: the screen could not be loaded again; the one shown stays", old->ObjectName);
        old->TurnOn();
        return;
    }
    m_ptrCurrentScreen = fresh;
    // If the previous screen is the same object as the one being reloaded, it is pointed at the
    // fresh copy so "screenprevious" does not return to the stale one.
    if (m_ptrPreviousScreen == old) m_ptrPreviousScreen = fresh;
    fresh->TurnOn();
}

void GameLogicLayer::MapMouseClick(int16_t x, int16_t y) {
    const std::shared_ptr<GameLogicLayer> held = Hold(weak_from_this());
    MoveCursors(x, y);
    DeliverPointerAction(x, y, m_strCurrentCursor + "mouseclick", true);
    // Only the one click after a cursor change is skipped.
    m_bSkipScreenClick = false;
}

void GameLogicLayer::MapMouseCoords(int16_t x, int16_t y) {
    const std::shared_ptr<GameLogicLayer> held = Hold(weak_from_this());
    if (Globals().g_bPersonalize && m_ptrPersonCursor) {
        // The person cursor is offset from the pointer by (82, 50); a pointer at (100, 60) places
        // it at (18, 10).
        m_ptrPersonCursor->xpos = static_cast<int16_t>(x - 82);
        m_ptrPersonCursor->ypos = static_cast<int16_t>(y - 50);
    }
    MoveCursors(x, y);
    DeliverPointerAction(x, y, m_strCurrentCursor + "mouseover", false);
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
    // With g_bDirectX set, the accelerated path draws the frame; otherwise the frame is drawn into
    // a bitmap the size of the game area.
    if (Globals().g_bDirectX) {
        ComposeFrameAccelerated(layers);
    } else if (m_ptrScreenKeeper) {
        // Made at the first frame drawn this way: the accelerated path never needs it.
        if (!m_hBackDC) m_hBackDC = std::make_unique<image::Bitmap>(kGameWidth, kGameHeight);
        ComposeFrameBitmap(layers, *m_hBackDC);
    }
}

void GameLogicLayer::drawDD() {
    // Every kMusicRestartTicks frames, PlaySound is called on the music again; the counter runs
    // even when there is no current screen to draw.
    if (++m_nFrameCount >= kMusicRestartTicks) {
        if (m_ptrMusic) m_ptrMusic->PlaySound();
        m_nFrameCount = 0;
    }
    if (!m_ptrCurrentScreen) return;
    ComposeFrame();
}

}  // namespace tovrik
