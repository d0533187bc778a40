// The game logic layer's messages on the fixture game, beyond the walk through it: messages to
// screens, the sub-toy and tool protocols, resetting tools, buying, hiding, the floor-done help,
// the reminder screens and the music.
#include "audio/support/WmaWriter.h"
#include "objects/GameObjectMemento.h"
#include "objects/GlobalRegistries.h"
#include "objects/SoundState.h"
#include "platform/headless/HeadlessDesktopShell.h"
#include "shell/AppInfo.h"

#include "logic/GameFixture.h"

#include <map>

namespace tovrik {
namespace {

// Backslash-separated prefix for global reference files, in the form the game's text files use.
// The C++ escapes leave single backslashes, so G + "screendata.txt" reads
// \Info\GlobalReferences\screendata.txt.
const std::string G = "\\Info\\GlobalReferences\\";

// Ends every line with CR LF, the last one included. {"a", "b"} gives "a\r\nb\r\n", and a final ""
// adds one more bare "\r\n".
std::string CrLf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Helpers that edit the fixture's copy of the game before Start, and shortcuts into the running
// layer after it.
class LogicLayerTest : public testing::GameFixture {
protected:
    // Additions to the copy of the fixture game, made before Start.
    void AddScreen(const std::string& name) {
        // The entry for screens.txt uses the game's backslash form, while Write takes a
        // forward-slash path relative to the game directory.
        const std::string header = "\\Info\\Extra\\" + name + ".txt";
        game.Write("Info/Extra/" + name + ".txt",
                   CrLf({"hall", name, "0", "0", "0", "0", G + "screendata.txt", "nothing", ""}));
        // Reads, appends and writes back, so the screens already listed stay. The new screen is
        // loaded only if this runs before Start.
        game.Write("Info/screens.txt", game.Read("Info/screens.txt") + header + "\r\n");
    }
    void AddGlobalTool(const std::string& name) {
        // The tool's own file goes under Tools. Listing it in globalgameobjects.txt below is what
        // makes it a global object that toscreen_tools_addglobalobj_ can add.
        game.Write("Info/GlobalReferences/Tools/" + name + ".txt",
                   CrLf({"tool", name, "0", "0", "0", "0", G + "cursordata.txt", "nothing", ""}));
        game.Write("Info/globalgameobjects.txt",
                   game.Read("Info/globalgameobjects.txt") + G + "Tools\\" + name + ".txt\r\n");
    }
    // Writes a tone of the given length as Info/doodle.wma. It must run before Start to be loaded.
    void WriteMusic(double seconds) {
        testing::WmaTone tone;
        tone.dSeconds = seconds;
        // The assertion expects the writer to return no error text. On failure, ASSERT returns
        // from this helper at once.
        ASSERT_EQ(testing::WriteToneWma(game.Path() / "Info" / "doodle.wma", tone), "");
    }

    // Looks the child up by name among the screen's children and dereferences what Find returns.
    GameObject& Child(GameObject& screen, const std::string& name) { return **screen.Children.Find(name); }
    GameObject& Child(const std::string& name) { return Child(Current(), name); }
    // Names come in the tool bar's own order, so comparing them against a vector also checks the
    // order, hand tool first.
    std::vector<std::string> ToolNames() {
        std::vector<std::string> names;
        for (const auto& entry : Layer().ToolsScreen()->Children) names.push_back(entry.value->ObjectName);
        return names;
    }
    // Passes an explicit sender straight to the layer. The using-declaration below keeps the
    // fixture's other Send overloads visible, which this declaration would otherwise hide.
    void Send(const std::string& message, GameObject* sender) {
        Layer().HandleMessage(message, sender);
    }
    using GameFixture::Send;
};

// The word after toscreen_ picks the target: tools, cursors, currentscreen, or a screen by name.
// The rest of the message is acted on there.
TEST_F(LogicLayerTest, ToScreenReachesTheToolBarTheCursorsTheCurrentAndANamedScreen) {
    Start();
    Send("toscreen_tools_addglobalobj_hammertool");
    EXPECT_EQ(ToolNames(), (std::vector<std::string>{"handtool", "hammertool"}));
    Send("toscreen_cursors_showtype_dialog");
    EXPECT_TRUE(Child(*Layer().CursorsScreen(), "exitdialog").Visible);
    Send("toscreen_currentscreen_hideobj_enterbutton");
    EXPECT_FALSE(Child("enterbutton").Visible);

    // A named screen that is not current stays off-screen: the change lands in the memento the
    // keeper saves for it.
    Send("toscreen_floor1door1room_hideobj_doghouse");
    EXPECT_EQ(CurrentName(), "introscreen");
    // Find gives a pointer to the stored memento pointer, or null when there is none.
    const std::shared_ptr<GameObjectMemento>* saved = Layer().Keeper()->Mementos().Find("floor1door1room");
    ASSERT_NE(saved, nullptr) << "a screen reached by name is saved";
    EXPECT_FALSE((*(*saved)->m_ptrMementoChildren.Find("doghouse"))->m_bIsVisible);

    // An unknown screen name changes nothing and shows no message box, as checked at the end.
    Send("toscreen_nosuchscreen_hideobj_enterbutton");
    EXPECT_EQ(CurrentName(), "introscreen");
    // Entering the room rebuilds it from the memento, so the doghouse hidden from afar stays
    // hidden.
    Send("cs_floor1door1room");
    EXPECT_FALSE(Child("doghouse").Visible);
    EXPECT_TRUE(messageBoxes->shown.empty());
}

TEST_F(LogicLayerTest, ASubToyHidesThePatientAndTheDoctorAndGivesThemBack) {
    Start();
    Send("cs_floor1door1room");
    // The hammer cursor and the hidden back button set up a state that the sub-toy must change and
    // later restore.
    Send("cursor_hammer");
    Send("toscreen_currentscreen_hideobj_backbutton");

    // On start the tools go off, the cursor becomes the hand, the doghouse and the doctor are
    // hidden, and the back button is shown again.
    Send("subtoystart");
    EXPECT_EQ(Layer().ToolsState(), "off");
    EXPECT_EQ(Layer().CurrentCursor(), "hand");
    EXPECT_FALSE(Child("doghouse").Visible);
    EXPECT_FALSE(Child("doctor").Visible);
    EXPECT_TRUE(Child("backbutton").Visible);

    // On done the tools return, and the cursor goes back to the one in use before the start, not
    // to the hand.
    Send("subtoydone");
    EXPECT_EQ(Layer().ToolsState(), "on");
    EXPECT_EQ(Layer().CurrentCursor(), "hammer") << "the cursor from before the sub-toy";
    EXPECT_TRUE(Child("doghouse").Visible);
    EXPECT_TRUE(Child("doctor").Visible);
}

TEST_F(LogicLayerTest, ResettingToolsKeepsTheHandAndOnlyTheFirstKeepsTheMedicalBook) {
    // Added before Start so that the medical book exists as a global tool to hand out.
    AddGlobalTool("medicalbooktool");
    Start();
    const struct {
        const char* message;
        std::vector<std::string> kept;
    } cases[] = {
        {"resettools", {"handtool", "medicalbooktool"}},
        {"resetalltools", {"handtool"}},
    };
    // Each round adds both tools again and picks the hammer. This way each reset is seen to drop
    // the hammer and bring the cursor back to the hand.
    for (const auto& c : cases) {
        Send("toscreen_tools_addglobalobj_medicalbooktool");
        Send("toscreen_tools_addglobalobj_hammertool");
        Send("cursor_hammer");
        Send(c.message);
        EXPECT_EQ(ToolNames(), c.kept) << c.message;
        EXPECT_EQ(Layer().CurrentCursor(), "hand") << c.message;
    }
}

TEST_F(LogicLayerTest, RemovingTheCurrentToolTakesItFromTheToolBar) {
    Start();
    Send("toscreen_tools_addglobalobj_hammertool");
    Send("cursor_hammer");
    // Only the word currenttool removes anything. Any other object name leaves the bar and the
    // cursor alone.
    Send("removeobj_something");
    EXPECT_EQ(ToolNames(), (std::vector<std::string>{"handtool", "hammertool"})) << "only the current tool";
    EXPECT_EQ(Layer().CurrentCursor(), "hammer");

    // Removing the current tool also drops its cursor object and falls back to the hand, whose
    // cursor object stays.
    Send("removeobj_currenttool");
    EXPECT_EQ(ToolNames(), std::vector<std::string>{"handtool"});
    EXPECT_EQ(Layer().CurrentCursor(), "hand");
    EXPECT_TRUE(Layer().CursorsScreen()->Children.Contains("handcursor"));
    EXPECT_FALSE(Layer().CursorsScreen()->Children.Contains("hammercursor"));
}

TEST_F(LogicLayerTest, BuyNowOpensThePurchasePageAndEndsTheGame) {
    Start();
    // Moving to a room first lets the saved game be checked for that room afterwards.
    Send("cs_floor1hall1");
    // buynow ends the run by throwing GameEnded, so returning normally fails the test.
    try {
        Send("buynow");
        FAIL() << "the game goes on";
    } catch (const GameEnded& ended) {
        EXPECT_EQ(ended.nExitCode, 0);
    }
    // A reference dynamic_cast throws std::bad_cast if the fixture's shell is not the headless
    // one.
    const auto& shell = dynamic_cast<const platform::HeadlessDesktopShell&>(*platform->shell);
    EXPECT_EQ(shell.OpenedAddresses(), std::vector<std::string>{kPurchasePage});
    EXPECT_EQ(game.Read("GameRunning.txt"), "Off\r\n");
    EXPECT_NE(game.Read("userdata.txt").find("floor1hall1"), std::string::npos) << "the game was saved";
}

TEST_F(LogicLayerTest, HideObjNeedsASenderOtherThanTheCurrentScreen) {
    Start();
    // A null sender does not count, and neither does the current screen itself. An object such as
    // the doctor does.
    Send("hideobj_enterbutton");
    EXPECT_TRUE(Child("enterbutton").Visible) << "no sender";
    Send("hideobj_enterbutton", &Current());
    EXPECT_TRUE(Child("enterbutton").Visible) << "sent by the current screen itself";
    Send("hideobj_enterbutton", FindGlobalObject("doctor").get());
    EXPECT_FALSE(Child("enterbutton").Visible);
}

TEST_F(LogicLayerTest, EachPendingFloorDoneIsToldAtTheNextScreenChange) {
    // The doctor's floor-done state has a sound of its own, so a second telling shows: the state it
    // left then was floor-done itself.
    game.Write("Info/GlobalReferences/doctor/states.txt",
               CrLf({"default", "nothing", "still", "nothing", "0", "0",  //
                     "helpmedicalbook", "nothing", "still", "nothing", "0", "0",  //
                     "floordone", "floordonesound", "still", "nothing", "0", "0"}));
    Start();
    Send("cs_floor1hall1");  // the one-time help is given here, and not again
    GameObject& doctor = *FindGlobalObject("doctor");
    // Each case gives the messages left pending before the next change, the doctor's state after
    // that change, and the sound state that the last telling left. With both pending, the doctor
    // is told twice. The first telling leaves default (sound nothing); the second leaves floordone
    // itself, so the previous sound is floordonesound.
    const struct {
        std::vector<std::string> pending;
        const char* state;
        const char* leftSound;
    } cases[] = {
        {{}, "default", "nothing"},
        {{"playfloordone"}, "floordone", "nothing"},
        {{"playdemodone"}, "floordone", "nothing"},
        {{"playfloordone", "playdemodone"}, "floordone", "floordonesound"},
    };
    for (const auto& c : cases) {
        Send("cs_introscreen");
        // Puts the doctor back to default with an empty queue, so every case starts from the same
        // state and previous sound.
        doctor.m_colStateQueue.clear();
        doctor.ProcessState("default");
        for (const std::string& message : c.pending) Send(message);
        Send("cs_floor1hall1");
        const std::string what = c.pending.empty() ? "none" : c.pending.back();
        EXPECT_EQ(doctor.CurrentState(), c.state) << what;
        EXPECT_EQ(doctor.m_strPrevSoundState, c.leftSound) << what;
    }
    // A change with nothing new pending comes after a telling, and the doctor stays default: the
    // telling cleared the flags.
    Send("cs_introscreen");
    doctor.ProcessState("default");
    Send("cs_floor1hall1");
    EXPECT_EQ(doctor.CurrentState(), "default") << "told once, the flags are cleared";
}

TEST_F(LogicLayerTest, AChangeToTheCurrentScreenLeavesItSafeAsThePreviousOne) {
    Start();
    // Changing to the screen that is already current must not release it, so it is still whole
    // when it later becomes the previous screen.
    Send("cs_floor1hall1");
    Send("cs_floor1hall1");
    Send("cs_elevator");
    // Cache().Find returns the cached screen; m_bIsReleased being false means its children were
    // kept.
    EXPECT_FALSE(Layer().Keeper()->Cache().Find("floor1hall1")->m_bIsReleased);
    // Two more screens fill the cache: only screens free to release may make room.
    Send("toscreen_floor1door1room_hideobj_doghouse");
    Send("toscreen_floor1door3emptyroom_hideobj_hammer");
    // Going back lands on floor1hall1 with its children. Filling the cache with two more screens
    // did not release it.
    Send("screenprevious");
    EXPECT_EQ(CurrentName(), "floor1hall1");
    EXPECT_TRUE(Current().Children.Contains("door1")) << "the screen gone back to is whole";
}

TEST_F(LogicLayerTest, MessagesWithNothingToActOnDoNothing) {
    Start();
    // Each message lacks a target or a needed word, or names nothing known. After each one, the
    // screen, its on flag, the hand cursor and the off tools must be as they were.
    for (const char* message : {"", "cs", "cs_nosuchscreen", "toscreen", "toscreen_nosuchscreen_hideobj_x",
                                "subgamedone", "screenprevious", "subgame", "cursor", "removeobj",
                                "mouseclick_5", "mouseclick_left_top", "mousemove_1", "nosuchverb_x"}) {
        Send(message);
        EXPECT_EQ(CurrentName(), "introscreen") << message;
        EXPECT_TRUE(Current().ObjectOn) << message;
        EXPECT_EQ(Layer().CurrentCursor(), "hand") << message;
        EXPECT_EQ(Layer().ToolsState(), "off") << message;
    }
    EXPECT_TRUE(messageBoxes->shown.empty());
}

TEST_F(LogicLayerTest, ToolMessagesWithTooManyOrTooFewWordsDoNothing) {
    Start();
    Send("cs_floor1door3emptyroom");
    // tool_yes_hammer, with three words, is acted on in the next test. These messages have one,
    // two and four words.
    for (const char* message : {"tool", "tool_yes", "tool_yes_hammer_now", "tool_hammer_x_y"}) {
        Send(message);
        EXPECT_EQ(ToolNames(), std::vector<std::string>{"handtool"}) << message;
        EXPECT_TRUE(Child("hammer").Visible) << message;
    }
    EXPECT_FALSE(Layer().Help().bToolItem);
}

TEST_F(LogicLayerTest, TheMedicalBookNeverGivesTheToolItemHelp) {
    Start();
    Send("cs_floor1door3emptyroom");
    // Winning the medical book gives no tool-item help. The hammer then sets the help flag, runs
    // its tool-won script and sends the doctor to helptoolitem.
    Send("tool_yes_medicalbook");
    EXPECT_FALSE(Layer().Help().bToolItem);
    Send("tool_yes_hammer");
    EXPECT_TRUE(Layer().Help().bToolItem);
    EXPECT_EQ(ToolNames(), (std::vector<std::string>{"handtool", "hammertool"})) << "the hammer's tool-won script ran";
    EXPECT_EQ(FindGlobalObject("doctor")->CurrentState(), "helptoolitem");
}

TEST_F(LogicLayerTest, ValueScreenPicksEachReminderOneTimeInThreeFromTheClock) {
    // The three candidate screens are added before Start.
    for (const char* name : {"reminderscreen1", "reminderscreen2", "reminderscreen3"}) AddScreen(name);
    Start();
    std::map<std::string, int> picked;
    // The clock is set to 997, 1994 and so on up to 299100 ms, with one pick per time.
    for (int64_t t = 1; t <= 300; ++t) {
        platform->virtualClock->SetNow(t * 997);
        Send("valuescreen");
        const std::string first = CurrentName();
        // showvaluescreen reseeds from the same clock value, so it must land on the same screen
        // that valuescreen picked.
        Send("showvaluescreen");
        EXPECT_EQ(CurrentName(), first) << "reseeded from the same time, the same pick";
        ++picked[first];
    }
    // All three screens were picked, each between 70 and 130 times out of 300, around the even
    // share of 100.
    ASSERT_EQ(picked.size(), 3u);
    for (const auto& [name, count] : picked) {
        EXPECT_TRUE(name.starts_with("reminderscreen")) << name;
        EXPECT_GT(count, 70) << name;
        EXPECT_LT(count, 130) << name;
    }
}

TEST_F(LogicLayerTest, TheMusicStartsAgainAfter3500DrawTicks) {
    // A one-second tune, so it has ended long before the restart.
    WriteMusic(1.0);
    Start();
    const std::shared_ptr<SoundState> music = Layer().Music();
    ASSERT_TRUE(music && music->IsValid());
    EXPECT_TRUE(music->IsPlaying());
    // Each draw tick takes 50 ms of waiting, as the frame counts below show.
    Wait(2000);
    EXPECT_FALSE(music->IsPlaying()) << "a one-second tune has ended and does not repeat by itself";
    // This brings the total to 3499 * 50 = 174950 ms since Start, so the counter stands at 3499
    // and the tune is still silent.
    Wait(3499 * 50 - 2000);
    EXPECT_EQ(Layer().FrameCount(), 3499);
    EXPECT_FALSE(music->IsPlaying());
    // One more 50 ms tick reaches 3500: the counter goes back to 0 and the tune starts again.
    Wait(50);
    EXPECT_EQ(Layer().FrameCount(), 0);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(LogicLayerTest, BackFromTheBackgroundTheMusicPlaysOnFromWhereItPaused) {
    WriteMusic(3.0);
    Start();
    const std::shared_ptr<SoundState> music = Layer().Music();
    // The tune plays to one second; then the program is sent to the background for five seconds.
    Wait(1000);
    events.OnActivate(false);
    Wait(5000);
    // 1.5 s after the return the tune is at 2.5 s and still plays; 1 s later, at 3.5 s, it has
    // ended. A restart from zero would still be playing then, and playing on in the background
    // would have ended it before the return.
    events.OnActivate(true);
    Wait(1500);
    EXPECT_TRUE(music->IsPlaying());
    Wait(1000);
    EXPECT_FALSE(music->IsPlaying()) << "resumed at one second, a three-second tune has ended";
}

}  // namespace
}  // namespace tovrik
