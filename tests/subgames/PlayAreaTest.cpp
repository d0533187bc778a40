// The play-area framework, seen through the bobbler: messages, selection, pointer input, the end of
// a game, switching on and off, the update timer and the play-area data file.
#include "BobblerGame.h"
#include "subgames/PlayAreaObject_Bkr.h"

#include <set>

namespace tovrik {
namespace {

using PlayAreaTest = testing::BobblerGame;

// With an empty cell list, std::all_of gives true whatever the flag is.
bool AllCellsVisible(const PlayAreaObject& area, bool visible) {
    return std::all_of(area.m_cCells.begin(), area.m_cCells.end(),
                       [&](const auto& cell) { return cell->Visible == visible; });
}

TEST_F(PlayAreaTest, SwitchOnMakesThirtyCellsWaitsAndShowsTheStartControl) {
    PlayAreaObject_Bob& area = SwitchOn();
    EXPECT_TRUE(area.m_bStopped);
    ASSERT_EQ(area.m_cCells.size(), 30u);
    EXPECT_EQ(area.Children.Count(), 30u);
    EXPECT_TRUE(AllCellsVisible(area, true));
    EXPECT_TRUE(Play1().Visible);
    // A nonzero id shows that switching on registered the update timer.
    EXPECT_NE(area.GameUpdateTimerID(), 0);
    EXPECT_EQ(PlayAreaObject_Bob::CurrentInstance().lock().get(), &area);
    // The data file gives "<CurrentDirectory>\\cells.txt", and the stored path has that part
    // replaced by the subgame's folder.
    EXPECT_EQ(area.m_strCellListPath, "\\Info\\bob\\cells.txt");
    // The cells are spread over the field, not stacked in one place.
    std::set<std::pair<int, int>> places;
    for (const auto& cell : area.m_cCells) places.insert({cell->xpos, cell->ypos});
    // More than 25 distinct places among 30 cells allows a few to land on the same spot.
    EXPECT_GT(places.size(), 25u);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// Each verb in each state: the first matching row decides; a message that none takes goes to the
// play area's own object, and from there up the tree.
TEST_F(PlayAreaTest, MessageTableInEachState) {
    // bRunning is the state before the message, bRunningAfter the state after it, and bReachesTop
    // whether the message is passed up to the top object.
    struct Case {
        const char* message;
        bool bRunning;
        bool bRunningAfter;
        bool bReachesTop;
    };
    // "x_stopgame_now" stops a running game just as "stopgame" does. "startgame_now" sent while
    // waiting neither starts the game nor is taken, so it goes up.
    const Case cases[] = {
        {"startgame", false, true, false},   {"STARTGAME", true, true, false},
        {"stopgame", true, false, false},    {"x_stopgame_now", true, false, false},
        {"stopgame", false, false, false},   {"restartgame", false, false, true},
        {"restartgame", true, true, true},   {"replaygame", true, true, true},
        {"selectcell3", true, true, false},  {"acceptedcell", true, true, false},
        {"startgame_now", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case switches on anew, so every case begins stopped with a full set of visible
        // cells.
        PlayAreaObject_Bob& area = SwitchOn();
        if (c.bRunning) Send("startgame");
        // The play area is moved out of "default" so that a stop's return to "default" can be
        // seen.
        area.ProcessState("playing");
        top->messages.clear();
        Send(c.message);
        EXPECT_EQ(!area.m_bStopped, c.bRunningAfter);
        // Cells end hidden only when a running game is stopped. For example, "stopgame" while
        // running gives true and then false, so every cell must be invisible.
        EXPECT_TRUE(AllCellsVisible(area, c.bRunningAfter || !c.bRunning));
        EXPECT_EQ(!top->messages.empty(), c.bReachesTop);
        if (c.bReachesTop) {
            EXPECT_EQ(top->messages.front(), c.message);
        }
        if (c.bRunning && !c.bRunningAfter) {
            EXPECT_EQ(area.CurrentState(), "default") << "a stop returns the play area to its state default";
            EXPECT_TRUE(Play1().Visible);
        }
    }
}

TEST_F(PlayAreaTest, SelectResetsTheCellOfAnOldSelectionWithADashAndChangesTheCallersText) {
    PlayAreaObject_Bob& area = SwitchOn();
    Cell("cell2")->ProcessState("bad");
    Cell("cell4")->ProcessState("bad");

    // "select" is cut out of the caller's text, and the whole rewritten text, "xcell4-two",
    // becomes the selection.
    area.m_strSelection = "cell2";  // no "-": nothing is reset
    std::string message = "xselectcell4-two";
    area.HandleMessageText(message, nullptr);
    EXPECT_EQ(message, "xcell4-two");
    EXPECT_EQ(area.m_strSelection, "xcell4-two");
    EXPECT_EQ(Cell("cell2")->CurrentState(), "bad");

    // The old selection now has a dash, so the cell named before it, cell4, goes back to
    // "default".
    area.m_strSelection = "cell4-two";
    message = "selectcell6";
    area.HandleMessageText(message, nullptr);
    EXPECT_EQ(area.m_strSelection, "cell6");
    EXPECT_EQ(Cell("cell4")->CurrentState(), "default");
    EXPECT_EQ(Cell("cell2")->CurrentState(), "bad");
}

TEST_F(PlayAreaTest, AcceptTakesTheSelectedCellOffTheFieldButKeepsItInTheGame) {
    PlayAreaObject_Bob& area = SwitchOn();
    area.m_strSelection = "cell7-left";
    // The part before the dash names the cell. It leaves Children (29) but stays in m_cCells (30),
    // and the selection is cleared.
    Send("acceptedcell");
    EXPECT_EQ(area.m_strSelection, "");
    EXPECT_EQ(area.m_cCells.size(), 30u);
    EXPECT_EQ(area.Children.Count(), 29u);
    EXPECT_TRUE(top->messages.empty()) << "the bobbler never runs out of cells here";

    // With no cell of that name, nothing leaves Children, and the selection keeps only the part
    // before the dash.
    area.m_strSelection = "nocell-left";
    Send("acceptedcell");
    EXPECT_EQ(area.m_strSelection, "nocell");
    EXPECT_EQ(area.Children.Count(), 29u);
}

TEST_F(PlayAreaTest, PointerInputIsIgnoredWhileWaitingAndCarriesTheSelectionWhileRunning) {
    PlayAreaObject_Bob& area = SwitchOn();
    ParkCells();
    Place("cell2", 100, 100);
    // The game has not started, so the click goes nowhere.
    Click(120, 120);
    EXPECT_EQ(Cell("cell2")->CurrentState(), "default");
    EXPECT_EQ(Cell("cell2")->m_strLastAction, "") << "the click did not reach the cells";

    Send("startgame");
    area.m_strSelection = "pick";
    std::string action = "handmouseover";
    // While running, the selection is put in front of the action, and the caller's string is
    // rewritten too.
    area.UpdateGameObjectText(120, 120, action);
    EXPECT_EQ(action, "pickhandmouseover");
    EXPECT_EQ(Cell("cell2")->m_strLastAction, "pickhandmouseover");
    EXPECT_EQ(Cell("cell2")->CurrentState(), "default") << "a move is no click";
    Click(120, 120);
    EXPECT_EQ(Cell("cell2")->m_strLastAction, "pickhandmouseclick");
    EXPECT_EQ(Cell("cell2")->CurrentState(), "bad");

    area.UpdateGameObject(120, 120, "handdrag");
    EXPECT_EQ(Cell("cell2")->m_strLastAction, "pickhandmouseclick") << "other actions are not passed on";
}

// The game ends inside a click: the second cell under the pointer is not looked at.
TEST_F(PlayAreaTest, EndOfAGameInTheMiddleOfAClickSkipsTheRest) {
    PlayAreaObject_Bob& area = SwitchOn();
    Send("startgame");
    area.ProcessState("playing");
    area.m_nLives = 1;
    ParkCells();
    // cell1 and cell3 are both good cells (odd numbers) under the same click. The wrong click on
    // cell1 costs the last life, so the game is lost before cell3 is reached.
    Place("cell1", 100, 100);
    Place("cell3", 100, 100);
    Click(120, 120);
    EXPECT_EQ(area.m_nLives, 0);
    EXPECT_EQ(top->messages, std::vector<std::string>{"subgame_lost"});
    EXPECT_TRUE(area.m_cCells.empty());
    EXPECT_EQ(area.Children.Count(), 0u);
    EXPECT_TRUE(area.m_bStopped);
    EXPECT_EQ(area.CurrentState(), "default");
    EXPECT_TRUE(Play1().Visible);
    // After the game ends, a tick adds no second end message.
    Tick();
    EXPECT_EQ(top->messages.size(), 1u) << "an ended game does not tick";
}

TEST_F(PlayAreaTest, TheUpdateTimerTicksOnlyTheCurrentInstanceWhileRunning) {
    PlayAreaObject_Bob& first = SwitchOn();
    const auto cell = Cell("cell1");
    // Advances the virtual clock by 75, letting any due timer fire, and reports whether cell1
    // moved.
    const auto move = [&] {
        const int16_t x = cell->xpos, y = cell->ypos;
        platform::AdvanceVirtualTime(*platform->virtualClock, *platform->timers, 75);
        return cell->xpos != x || cell->ypos != y;
    };
    auto& stepped = dynamic_cast<CellObject_Bobbler&>(*cell);
    // A horizontal step of 3 at x 400 is far from both edges, so any tick surely changes x.
    stepped.m_nStepX = 3;
    cell->xpos = 400;
    EXPECT_FALSE(move()) << "waiting";
    Send("startgame");
    EXPECT_TRUE(move());

    // The first screen is kept so it can still be switched off after the second switch-on.
    const std::shared_ptr<GameObject> firstScreen = screen;
    SwitchOn();  // a second bobbler takes the slot; the first one's ticks are ignored
    // The first bobbler is still running, yet it no longer moves: only the current instance is
    // ticked.
    EXPECT_FALSE(first.m_bStopped);
    EXPECT_FALSE(move());
    firstScreen->TurnOff();
    EXPECT_EQ(first.GameUpdateTimerID(), 0);
}

// A child who leaves a game and comes back gets one fresh set of cells; the lives stay.
TEST_F(PlayAreaTest, SwitchingOnAgainMakesAFreshSetOfCells) {
    PlayAreaObject_Bob& area = SwitchOn();
    Send("startgame");
    // The lives are set away from their start value to show that switching on again keeps them.
    area.m_nLives = 3;
    screen->TurnOff();
    EXPECT_EQ(area.GameUpdateTimerID(), 0);
    EXPECT_EQ(area.m_cCells.size(), 30u) << "switching off keeps the cells";
    screen->TurnOn();
    EXPECT_EQ(area.m_cCells.size(), 30u);
    EXPECT_EQ(area.Children.Count(), 30u);
    EXPECT_EQ(area.m_nLives, 3);
    EXPECT_TRUE(area.m_bStopped);
}

TEST_F(PlayAreaTest, AMissingOrShortPlayAreaDataFileIsReportedAndTheGameStillLoads) {
    struct Case {
        const char* file;
        std::initializer_list<std::string_view> lines;
        const char* where;
    };
    const Case cases[] = {
        {"Info/bob/playarea.txt", {"bobbler", "75", "1"}, "bob\\playarea.txt:4"},
        {"Info/bob/areadata.txt", {"\\Info\\subgame\\defaultstates.txt", "nothing", "nothing", "nothing", "-"},
         "areadata.txt:6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Rewrites every file first, so the file broken by the previous case does not carry over.
        WriteGame();
        reports.clear();
        WriteFile(c.file, c.lines);
        PlayAreaObject_Bob& area = SwitchOn();
        ASSERT_FALSE(reports.empty());
        EXPECT_NE(reports.front().find(c.where), std::string::npos) << reports.front();
        EXPECT_EQ(area.m_cCells.size(), 30u);
    }
    WriteGame();
    std::filesystem::remove(game.Path() / "Info/bob/playarea.txt");
    SwitchOn();
    EXPECT_EQ(messageBoxes->shown.size(), 1u) << "the missing file's message";
}

TEST_F(PlayAreaTest, TheFactoryMakesTheRegisteredKinds) {
    // The mixed-case spelling still gives the same kind as "playareabobbler" in the screen file.
    EXPECT_TRUE(std::dynamic_pointer_cast<PlayAreaObject_Bob>(CreateObjectOfType("PlayAreaBobbler")));
    EXPECT_TRUE(CreateObjectOfType("pointsystem"));
    EXPECT_TRUE(std::dynamic_pointer_cast<PlayAreaObject_Bkr>(CreateObjectOfType("playareablinker")));
    // "playareasquare" is a known name, but the factory returns no object for it.
    EXPECT_FALSE(CreateObjectOfType("playareasquare")) << "known, but builds nothing";
}

}  // namespace
}  // namespace tovrik
