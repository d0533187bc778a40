// The bobbler's rules: the cell set, the tick, movement at the edges, the click rule, extra cells
// and the lives that outlast a game.
#include "BobblerGame.h"

namespace tovrik {
namespace {

class BobblerTest : public testing::BobblerGame {
protected:
    PlayAreaObject_Bob& Start() {
        PlayAreaObject_Bob& area = SwitchOn();
        Send("startgame");
        ParkCells();
        return area;
    }
    // Hits every bad cell but the one named.
    void HitAllBadBut(const std::string& spared) {
        for (const auto& cell : Area().m_cCells) {
            if (cell->ObjectType == "bad" && cell->ObjectName != spared) cell->ProcessState("bad");
        }
    }
};

TEST_F(BobblerTest, TheCellSetAlternatesGoodAndBadWithTheirDataFiles) {
    PlayAreaObject_Bob& area = SwitchOn();
    EXPECT_EQ(area.m_nCellsCreated, 30);
    for (int n = 1; n <= 30; ++n) {
        const auto cell = Cell(fmt::format("cell{}", n));
        ASSERT_TRUE(cell) << n;
        EXPECT_EQ(cell->ObjectType, n % 2 == 1 ? "good" : "bad") << n;
        EXPECT_EQ(cell->CurrentState(), "default");
        EXPECT_TRUE(cell->ObjectOn);
        EXPECT_EQ(cell->width, 40);
        EXPECT_LE(cell->xpos, 800);
        EXPECT_LE(cell->ypos, 600);
        const auto& bobbler = dynamic_cast<const CellObject_Bobbler&>(*cell);
        EXPECT_LE(std::abs(bobbler.m_nStepX), 4);
        EXPECT_LE(std::abs(bobbler.m_nStepY), 5);
    }
}

// A cell at an edge turns at once; between the edges it keeps its random step.
TEST_F(BobblerTest, ACellTurnsAtTheEdges) {
    struct Case {
        int16_t x, y, stepX, stepY;
        int16_t expectX, expectY;
    };
    const Case cases[] = {
        {0, 300, 3, 2, 10, 302},     // left edge
        {-5, 300, -4, 2, 5, 302},    // beyond the left edge
        {760, 300, 3, 2, 750, 302},  // right edge reached: 760 + 40 = 800
        {800, 300, 0, 2, 790, 302},  // starting at 800 or beyond moves left
        {400, 0, 0, -5, 400, 8},     // top
        {400, 560, 1, 5, 401, 552},  // bottom
        {400, 300, 0, 0, 400, 300},  // no speed, away from the edges: stays
        {400, 300, 0, -3, 400, 297}, // a horizontal step of 0 moves only up and down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        CellObject_Bobbler cell;
        cell.width = 40;
        cell.height = 40;
        cell.xpos = c.x;
        cell.ypos = c.y;
        cell.m_nStepX = c.stepX;
        cell.m_nStepY = c.stepY;
        cell.Update();
        EXPECT_EQ(cell.xpos, c.expectX);
        EXPECT_EQ(cell.ypos, c.expectY);
    }
}

TEST_F(BobblerTest, AHitTurnsTheCellBadAndTheGameIsWonAtTheNextTick) {
    PlayAreaObject_Bob& area = Start();
    HitAllBadBut("cell30");
    Place("cell30", 100, 100);
    Click(120, 120);
    EXPECT_EQ(Cell("cell30")->CurrentState(), "bad");
    EXPECT_EQ(Cell("cell30")->m_strCurrSoundState, "hit");
    EXPECT_EQ(area.m_nLives, 5);
    EXPECT_TRUE(top->messages.empty()) << "not won at the click";
    for (const auto& cell : area.m_cCells) {
        if (cell->ObjectType == "good") cell->Visible = false;  // won even with no good cell left
    }
    Tick();
    EXPECT_EQ(top->messages, std::vector<std::string>{"subgame_won"});
    EXPECT_TRUE(area.m_cCells.empty());
    EXPECT_TRUE(Play1().Visible);
}

TEST_F(BobblerTest, LostWhenNoGoodCellIsVisibleAmongAliveBadOnes) {
    PlayAreaObject_Bob& area = Start();
    for (const auto& cell : area.m_cCells) {
        if (cell->ObjectType == "good") cell->Visible = false;
    }
    Tick();
    EXPECT_EQ(top->messages, std::vector<std::string>{"subgame_lost"});
}

// The flags are taken before the cell moves: a bad cell hidden after the walk still counted.
TEST_F(BobblerTest, TheTickMovesEveryCellAndKeepsRunningWhileBadCellsLive) {
    PlayAreaObject_Bob& area = Start();
    auto& cell = dynamic_cast<CellObject_Bobbler&>(*Cell("cell2"));
    cell.xpos = 300;
    cell.m_nStepX = 4;
    Tick();
    EXPECT_EQ(cell.xpos, 304);
    EXPECT_FALSE(area.m_bStopped);
    EXPECT_TRUE(top->messages.empty());
}

// Five lives: the first four wrong clicks bring three bad cells each (33, 36, 39, 42 cells); the
// fifth ends the game and brings none.
TEST_F(BobblerTest, WrongClicksCostLivesAndBringExtraBadCellsBelowForty) {
    PlayAreaObject_Bob& area = Start();
    const size_t expected[] = {33, 36, 39, 42};
    for (size_t i = 0; i < 4; ++i) {
        ParkCells();
        Place("cell1", 100, 100);
        Click(120, 120);
        EXPECT_EQ(area.m_cCells.size(), expected[i]);
        EXPECT_EQ(area.m_nLives, static_cast<int16_t>(4 - i));
    }
    EXPECT_EQ(Cell("cell1")->m_strCurrSoundState, "owww");
    const auto extra = Cell("cell42");
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->ObjectType, "bad");
    EXPECT_TRUE(extra->Visible);
    ParkCells();
    Place("cell1", 100, 100);
    Click(120, 120);
    EXPECT_EQ(area.m_nCellsCreated, 42);
    EXPECT_EQ(area.m_nLives, 0);
    EXPECT_EQ(top->messages, std::vector<std::string>{"subgame_lost"});
}

TEST_F(BobblerTest, OneClickOnAGoodAndABadCellHitsAndCostsALife) {
    PlayAreaObject_Bob& area = Start();
    Place("cell1", 100, 100);
    Place("cell2", 110, 110);
    Click(125, 125);
    EXPECT_EQ(Cell("cell2")->CurrentState(), "bad");
    EXPECT_EQ(area.m_nLives, 4);
    EXPECT_EQ(area.m_cCells.size(), 33u);

    ParkCells();
    Place("cell2", 100, 100);
    Click(120, 120);
    EXPECT_EQ(area.m_nLives, 3) << "a bad cell already hit is a wrong click";
}

TEST_F(BobblerTest, LivesCarryOverToTheNextGameAndGoBelowZeroWithoutEndingIt) {
    PlayAreaObject_Bob& area = Start();
    for (int i = 0; i < 2; ++i) {
        ParkCells();
        Place("cell1", 100, 100);
        Click(120, 120);
    }
    area.EndGame(false);
    Send("startgame");
    screen->TurnOff();
    screen->TurnOn();
    EXPECT_EQ(area.m_nLives, 3);

    Send("startgame");
    area.m_nLives = 0;
    ParkCells();
    Place("cell1", 100, 100);
    top->messages.clear();
    Click(120, 120);
    EXPECT_EQ(area.m_nLives, -1);
    EXPECT_TRUE(top->messages.empty());
    EXPECT_FALSE(area.m_bStopped);
}

// A headless run repeats: the same virtual moment gives the same cells.
TEST_F(BobblerTest, TheSameMomentGivesTheSameCells) {
    const auto places = [&] {
        std::vector<std::tuple<int, int, int, int>> cells;
        for (const auto& cell : SwitchOn().m_cCells) {
            const auto& bobbler = dynamic_cast<const CellObject_Bobbler&>(*cell);
            cells.emplace_back(cell->xpos, cell->ypos, bobbler.m_nStepX, bobbler.m_nStepY);
        }
        return cells;
    };
    platform->virtualClock->SetNow(5000);
    const auto first = places();
    EXPECT_EQ(places(), first);
    platform->virtualClock->SetNow(5075);
    EXPECT_NE(places(), first);
}

}  // namespace
}  // namespace tovrik
