/*
 * Plays the fixture game through GameFixture. Each test drives it with clicks at screen positions,
 * messages to the logic layer, key presses and the virtual clock. It then checks the current
 * screen, tool bar state, cursor, help flags and the files in the game directory. GameScenarioTest
 * calls Start itself, while PlayTest starts in SetUp, so each PlayTest begins on the intro screen.
 * Clicks refer to positions within the fixture game's screens, so moving an object there changes
 * the expected results.
 */
#include "objects/GlobalRegistries.h"
#include "shell/GameFiles.h"

#include "logic/GameFixture.h"

#include <algorithm>
#include <filesystem>

namespace tovrik {
namespace {

class GameScenarioTest : public testing::GameFixture {};

// After a first launch, GameRunning.txt reads "On" while the game runs; it reads "Off" once the
// game is shut down.
TEST_F(GameScenarioTest, StartsOnTheIntroWithTheToolBarOffAndTheHandCursor) {
    Start();
    EXPECT_EQ(CurrentName(), "introscreen");
    EXPECT_EQ(Layer().ToolsState(), "off");
    EXPECT_EQ(Layer().CurrentCursor(), "hand");
    ASSERT_TRUE(Layer().CursorsScreen());
    EXPECT_TRUE(Layer().CursorsScreen()->Children.Contains("handcursor"));
    EXPECT_NE(Layer().DrawTimerID(), 0);
    EXPECT_EQ(game.Read("GameRunning.txt"), "On\r\n");
    EXPECT_EQ(game.Read("general.txt"), "");
    EXPECT_TRUE(GlobalObjectExists("doctor"));
    // The streamed text is evaluated only when the expectation fails, so shown[0] is indexed only
    // when the list is not empty.
    EXPECT_TRUE(messageBoxes->shown.empty()) << messageBoxes->shown[0].text;
    EXPECT_EQ(reports, std::vector<std::string>{}) ;
}

}  // namespace
}  // namespace tovrik

namespace tovrik {
namespace {

// Start runs in SetUp, so every test here already has a logic layer and the intro screen.
class PlayTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Start();
    }
    // The intro's enter button lies under 400,300; moving there later gives it the mouse-over
    // action.
    void ClickEnter() { Click(400, 300); }
    // The name must exist on the current screen, since the result of Find is dereferenced twice.
    GameObject& Child(const std::string& name) { return **Current().Children.Find(name); }
};

TEST_F(PlayTest, DoorsChangeScreensAndTheToolBarFollowsTheName) {
    ClickEnter();
    EXPECT_EQ(CurrentName(), "floor1hall1");
    EXPECT_EQ(Layer().ToolsState(), "on");
    EXPECT_TRUE(Layer().Help().bMedicalBook);
    EXPECT_EQ(Layer().PreviousScreen()->ObjectName, "introscreen");

    Click(500, 150);
    EXPECT_EQ(CurrentName(), "elevator");
    EXPECT_EQ(Layer().ToolsState(), "off") << "the elevator's name holds neither room nor hall";
    EXPECT_TRUE(Layer().Help().bElevator);
    Click(150, 150);
    EXPECT_EQ(CurrentName(), "floor1hall1");

    Click(100, 150);
    EXPECT_EQ(CurrentName(), "floor1door1room");
    EXPECT_TRUE(Layer().Help().bPatientRoom);
    EXPECT_FALSE(Layer().Help().bToolRoom);

    Send("cs_nosuchscreen");
    EXPECT_EQ(CurrentName(), "floor1door1room");
    EXPECT_TRUE(Current().ObjectOn) << "an unknown screen leaves the current one on";
    // Going back uses up the previous screen rather than swapping the two, so a second
    // screenprevious has nowhere to go.
    Send("screenprevious");
    EXPECT_EQ(CurrentName(), "floor1hall1");
    Send("screenprevious");
    EXPECT_EQ(CurrentName(), "floor1hall1") << "no previous screen: nothing happens";
}

TEST_F(PlayTest, ToolsAreCollectedUsedAndMendThePatient) {
    ClickEnter();
    Click(300, 150);
    ASSERT_EQ(CurrentName(), "floor1door3emptyroom");
    EXPECT_TRUE(Layer().Help().bToolRoom);
    // Clicking the hammer in the empty room moves a "hammertool" into the tool bar and hides the
    // hammer.
    Click(350, 350);
    GameObject& tools = *Layer().ToolsScreen();
    ASSERT_TRUE(tools.Children.Contains("hammertool")) << "the tool went into the tool bar";
    EXPECT_FALSE(Child("hammer").Visible);
    EXPECT_TRUE(Layer().Help().bToolItem);
    Click(350, 350);
    EXPECT_EQ(tools.Children.Count(), 2u) << "a hidden hammer cannot be picked again";
    Send("tool_hammer");
    EXPECT_EQ(tools.Children.Count(), 2u) << "the tool bar holds one of each";

    const GameObject& hammer = **tools.Children.Find("hammertool");
    // Clicking inside the tool's picture, offset from its position, selects the hammer cursor.
    Click(hammer.xpos + 50, hammer.ypos + 50);
    EXPECT_EQ(Layer().CurrentCursor(), "hammer");
    Send("cs_floor1door1room");
    // The hammer used on the doghouse moves it from its start state to better1.
    Click(350, 250);
    EXPECT_EQ(Child("doghouse").CurrentState(), "better1");

    Send("cs_floor1hall1");
    // A floor-done was asked for by the patient; the doctor hears it at the next screen change.
    Send("cursor_hand");
    Send("cs_floor1door1room");
    // A cursor change makes the next click be ignored, so only the second click with the hand
    // reaches the patient.
    Click(350, 250);
    EXPECT_EQ(Child("doghouse").CurrentState(), "better1") << "the click after a cursor change is skipped";
    Click(350, 250);
    EXPECT_EQ(Child("doghouse").CurrentState(), "default") << "hurt on Normal: back to the start";
}

TEST_F(PlayTest, ASubgameReturnsToItsRoomWithTheResult) {
    ClickEnter();
    Click(100, 150);
    // The room's object at 650,70 opens the subgame; the click at 150,150 there wins it and
    // returns to the room.
    Click(650, 70);
    ASSERT_EQ(CurrentName(), "bobblergame");
    EXPECT_EQ(Layer().ToolsState(), "off");
    Click(150, 150);
    EXPECT_EQ(CurrentName(), "floor1door1room");
    EXPECT_EQ(Child("doghouse").m_strLastAction, "gamewon");
    EXPECT_EQ(Layer().Keeper()->Cache().Find("bobblergame"), nullptr) << "subgames are never cached";
}

TEST_F(PlayTest, EscapeOpensTheExitDialogAndItsButtonsWork) {
    // A plain key does nothing; 27 is Escape, which opens the exit dialog on the pointer layer.
    events.OnKeyPress('x');
    EXPECT_FALSE(Layer().IsExitOnDemand());
    events.OnKeyPress(27);
    EXPECT_TRUE(Layer().IsExitOnDemand());
    GameObject& dialog = **Layer().CursorsScreen()->Children.Find("exitdialog");
    EXPECT_TRUE(dialog.Visible);
    // This position is the dialog's other button, which closes it; 250,250 is "yes".
    Click(450, 250);
    EXPECT_FALSE(Layer().IsExitOnDemand());
    EXPECT_FALSE(dialog.Visible);
    events.OnKeyPress(27);
    try {
        Click(250, 250);
        FAIL() << "the yes button ends the game";
    } catch (const GameEnded& ended) {
        EXPECT_EQ(ended.nExitCode, 0);
    }
    // Shutting down clears the logic layer and writes "Off" to GameRunning.txt.
    EXPECT_FALSE(Globals().g_ptrGameLogicLayer);
    EXPECT_EQ(game.Read("GameRunning.txt"), "Off\r\n");
}

TEST_F(PlayTest, ProgressAndHelpSurviveARestartButNotAReset) {
    ClickEnter();
    Send("cursor_hammer");
    Send("cs_floor1door1room");
    // Two clicks are needed, because the first after the cursor change is skipped.
    Click(350, 250);
    Click(350, 250);
    ASSERT_EQ(Child("doghouse").CurrentState(), "better1");
    EXPECT_EQ(Shutdown(), 0);
    // The help flags are saved as one True or False line each, and read back on the next start.
    EXPECT_EQ(game.Read("HelpSys.txt"), "True\r\nTrue\r\nFalse\r\nFalse\r\nFalse\r\n");
    const std::string saved = game.Read("userdata.txt");
    EXPECT_NE(saved.find("doghouse\r\nbetter1\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("cursors"), std::string::npos) << "the pointer layer is never saved";

    // The reset loses the game path, so it is set again before starting a second time.
    ResetGlobals().g_strGamePath = game.Path().string();
    Start();
    EXPECT_TRUE(Layer().Help().bPatientRoom);
    Send("cs_floor1door1room");
    EXPECT_EQ(Child("doghouse").CurrentState(), "better1");

    // resetgame deletes the saved progress at once, and the later shutdown does not write it
    // again. The help file is kept.
    Send("resetgame");
    EXPECT_FALSE(std::filesystem::exists(game.Path() / "userdata.txt"));
    EXPECT_EQ(Shutdown(), 0);
    EXPECT_FALSE(std::filesystem::exists(game.Path() / "userdata.txt"));
    EXPECT_TRUE(std::filesystem::exists(game.Path() / "HelpSys.txt"));
}

TEST_F(PlayTest, InTheBackgroundNothingIsDrawnOrAnimated) {
    // 500 ms gives 10 frames, one every 50 ms. After reactivation, 100 ms adds 2.
    Wait(500);
    const int16_t frames = Layer().FrameCount();
    EXPECT_EQ(frames, 10);
    // While inactive, the frame count stands still, yet mouse moves are still handled.
    events.OnActivate(false);
    Wait(500);
    EXPECT_EQ(Layer().FrameCount(), frames);
    Move(400, 300);
    EXPECT_EQ(Current().Children.Find("enterbutton")->get()->m_strLastAction, "handmouseoverbody")
        << "mouse events still arrive";
    events.OnActivate(true);
    Wait(100);
    EXPECT_EQ(Layer().FrameCount(), frames + 2);
}

TEST_F(PlayTest, EasyCopiesTheSafeScriptsAndNormalTheOthers) {
    const std::string script = "Info/GlobalReferences/scripts/doghouseBobblerpatientillnessstate.txt";
    EXPECT_EQ(game.Read(script), "begin\r\nmtp normalmode\r\nend\r\n");
    // Easy copies the safe-mode variant over the patient's script; Normal copies the normal-mode
    // one.
    SelectPatientScriptVariants(true);
    EXPECT_EQ(game.Read(script), "begin\r\nmtp safemode\r\nend\r\n");
}

TEST_F(PlayTest, EveryPatientWhoseDataHasBothVariantsGetsThem) {
    const std::string folder = "Info/GlobalReferences/scripts/";
    // A new patient's pair in other letter case, and a lone variant with no pair.
    game.Write(folder + "kiteSquarePatientIllnessStateSafeMode.txt", "safe\r\n");
    game.Write(folder + "kiteSquarePatientIllnessStateNormalMode.txt", "normal\r\n");
    game.Write(folder + "boatPatientSecondToLastIllnessStateSafeMode.txt", "safe\r\n");
    // The game directory's cached listing is dropped, so the files just written are seen.
    CurrentGameDirectory().Forget();  // written behind the game's back
    const std::vector<std::string> names = PatientScriptNames();
    EXPECT_EQ(names.size(), 7u) << "three patients of the fixture and the new one";
    // Names keep their letter case, drop the variant suffix, and carry the "scripts\" prefix.
    EXPECT_NE(std::find(names.begin(), names.end(), "scripts\\kiteSquarePatientIllnessState"), names.end());
    SelectPatientScriptVariants(false);
    EXPECT_EQ(game.Read(folder + "kiteSquarePatientIllnessState.txt"), "normal\r\n");
    // A patient with only one variant gets no script copied.
    EXPECT_FALSE(std::filesystem::exists(game.Path() / (folder + "boatPatientSecondToLastIllnessState.txt")));
}

}  // namespace
}  // namespace tovrik
