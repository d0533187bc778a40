// The blinker's rules: the wall, the ball's flight and turns, the tick with its hits and its end, a
// lost ball with the replay, and the lives of every switch-on.
#include "BlinkerGame.h"

namespace tovrik {
namespace {

using XY = std::pair<int, int>;
XY At(const GameObject& object) { return {object.xpos, object.ypos}; }
// Place and steps of the ball.
std::tuple<int, int, int, int> Flight(const CellObject_BBall& ball) {
    return {ball.xpos, ball.ypos, ball.m_nStepX, ball.m_nStepY};
}

class BlinkerTest : public testing::BlinkerGame {
protected:
    PlayAreaObject_Bkr& Start() {
        PlayAreaObject_Bkr& area = SwitchOnBlinker();
        Play1().Visible = false;  // as its click does
        SendBlinker("startgame");
        return area;
    }
    // Every brick but the one named out of the game, and the ball somewhere harmless, standing still.
    void KeepOnlyBrick(int kept) {
        for (const auto& cell : Blinker().m_cCells) cell->Visible = cell->ObjectName == fmt::format("cell{}", kept);
        ParkBall();
    }
    void ParkBall() {
        Ball().xpos = 400, Ball().ypos = 420;
        Ball().m_nStepX = 0, Ball().m_nStepY = 0;
    }
    void PutBall(int16_t x, int16_t y, int16_t stepX = 10, int16_t stepY = 10) {
        Ball().xpos = x, Ball().ypos = y;
        Ball().m_nStepX = stepX, Ball().m_nStepY = stepY;
    }
};

// A and B come from two draws; too few columns or too small a row divisor become 5. Brick i stands
// in column i mod A (from x = 100) and row nearest(i / B), halves to the even row.
TEST_F(BlinkerTest, TheWallsShapeFromTheDrawsAndTheBricksPlaces) {
    struct Case {
        double uColumns, uRows;
        int16_t columns, rowDivisor;
        std::vector<std::tuple<int16_t, int16_t, int16_t>> bricks;  // i, x, y
    };
    const Case cases[] = {
        {0.0, 0.0, 5, 5, {{1, 150, 0}, {5, 100, 50}, {32, 200, 300}}},  // A = 1 and B = 1 replaced
        {0.125, 0.25, 5, 5, {{3, 250, 50}}},                              // A = 2 (2.25) replaced; B = 3
        {0.2, 0.4, 3, 5, {{3, 100, 50}, {4, 150, 50}, {32, 200, 300}}},  // the narrowest wall; B = 4.6 -> 5
        {0.75, 0.5, 8, 6, {{8, 100, 50}, {9, 150, 100}}},                // A = 8.5 -> 8 (halves to even)
        {0.999, 0.999, 11, 10, {{5, 350, 0}, {15, 300, 100}, {25, 250, 100}, {32, 600, 150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.uColumns << ", " << c.uRows);
        const auto shape = PlayAreaObject_Bkr::WallShapeFromDraws(c.uColumns, c.uRows);
        EXPECT_EQ(shape.nColumns, c.columns);
        EXPECT_EQ(shape.nRowDivisor, c.rowDivisor);
        for (const auto& [i, x, y] : c.bricks) {
            EXPECT_EQ(PlayAreaObject_Bkr::BrickPlace(i, shape), std::pair(x, y)) << "brick " << i;
        }
    }
    const std::pair<int16_t, std::string_view> files[] = {
        {30, "cell1data.txt"}, {6, "cell1data.txt"}, {20, "cell2data.txt"}, {5, "cell2data.txt"},
        {8, "cell3data.txt"},  {9, "cell4data.txt"}, {1, "cell5data.txt"},  {31, "cell5data.txt"},
    };
    for (const auto& [i, file] : files) EXPECT_EQ(PlayAreaObject_Bkr::BrickDataFile(i), file) << "brick " << i;
}

TEST_F(BlinkerTest, SwitchOnBuildsTheWallTheBallAndThePaddleAndWaits) {
    PlayAreaObject_Bkr& area = SwitchOnBlinker();
    EXPECT_TRUE(area.m_bStopped);
    EXPECT_EQ(area.m_nLives, 3);
    EXPECT_EQ(area.m_nGameState, PlayAreaObject_Bkr::kRulesRun);
    ASSERT_EQ(area.m_cCells.size(), 32u) << (reports.empty() ? "" : reports.front());
    EXPECT_EQ(area.Children.Count(), 34u) << "the ball and the paddle are drawn with the bricks";
    EXPECT_TRUE(Play1().Visible);
    EXPECT_FALSE(Replay().Visible);
    EXPECT_EQ(PlayAreaObject_Bkr::CurrentInstance().lock().get(), &area);
    EXPECT_EQ(Ball().ObjectName, "shot1");
    EXPECT_EQ(Ball().ObjectType, "shot");
    EXPECT_EQ(At(Ball()), XY(300, 300));
    EXPECT_EQ(Paddle().ObjectName, "paddle1");
    EXPECT_TRUE(Paddle().m_bGoodCell);
    EXPECT_EQ(At(Paddle()), XY(350, 550));
    EXPECT_EQ(Paddle().width, 100);
    // The bricks stand as one shape of the wall places them.
    bool anyShapeFits = false;
    for (int16_t columns = 3; columns <= 11; ++columns) {
        for (int16_t rows = 5; rows <= 10; ++rows) {
            bool fits = true;
            for (int16_t i = 1; i <= 32; ++i) {
                const CellObject_Blinker& brick = Brick(i);
                fits = fits && brick.ObjectType == "cell1" && brick.Visible && !brick.m_bGoodCell &&
                       PlayAreaObject_Bkr::BrickPlace(i, {columns, rows}) == std::pair(brick.xpos, brick.ypos);
            }
            anyShapeFits = anyShapeFits || fits;
        }
    }
    EXPECT_TRUE(anyShapeFits);
    EXPECT_TRUE(reports.empty()) << reports.front();
}

// Steps after a turn off an object whose top-left corner is at (300, coY), the ball's at
// (300 + dx, coY - dy): a brick above y 400, the paddle from there on.
TEST_F(BlinkerTest, ChangeDirectionByTheAngleBetweenTheCorners) {
    struct Case {
        const char* what;
        int16_t coY, dx, dy;
        int16_t stepX, stepY;
    };
    const Case cases[] = {
        {"brick, straight below: 270 degrees, tangent large and positive", 100, 0, -20, 10, 20},
        {"brick, straight above: 90 degrees", 100, 0, 20, 10, 20},
        {"paddle, straight above: 90, both turned", 550, 0, 20, -10, -20},
        {"paddle, straight below: still 90", 550, 0, -20, -10, -20},
        {"at y 400, straight below: 270 as a brick, turned as the paddle", 400, 0, -20, -10, 20},
        {"brick, up right, flat: back across", 100, 20, 10, -10, 5},
        {"brick, up left, flat", 100, -20, 10, -10, -5},
        {"brick, down left, flat", 100, -20, -10, -10, 5},
        {"brick, down right, flat", 100, 20, -10, -10, -5},
        {"brick, down right, steep: limited to 20", 100, 10, -30, 10, -20},
        {"brick, up right, steep", 100, 10, 30, 10, 20},
        {"brick, diagonal below: with the game's pi just short of 315, so on across", 100, 20, -20, 10, -10},
        {"brick, diagonal above: just past 45", 100, 10, 10, 10, 10},
        {"brick, level: a vertical step of 0 becomes -1", 100, 20, 0, -10, -1},
        {"brick, almost level below: -0.4 becomes -1", 100, 100, -4, -10, -1},
        {"brick, almost level above: 0.4 becomes 1", 100, 100, 4, -10, 1},
        {"paddle, up right", 550, 20, 10, 10, -5},
        {"paddle, up left", 550, -20, 10, -10, -5},
        {"paddle, down left", 550, -20, -10, -10, 5},
        {"paddle, down right", 550, 20, -10, -10, -5},
        {"paddle, steep up right: limited, then turned up", 550, 5, 20, 10, -20},
    };
    SwitchOnBlinker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject co;
        co.xpos = 300;
        co.ypos = c.coY;
        PutBall(static_cast<int16_t>(300 + c.dx), static_cast<int16_t>(c.coY - c.dy), 7, 7);
        Ball().m_strCurrSoundState.clear();
        Ball().ChangeDirection(co, 1);
        EXPECT_EQ(Ball().m_nStepX, c.stepX);
        EXPECT_EQ(Ball().m_nStepY, c.stepY);
        EXPECT_EQ(Ball().m_strCurrSoundState, "bounce");
    }
}

TEST_F(BlinkerTest, TheBallBouncesOffThreeEdgesAndFallsIntoTheGutter) {
    struct Case {
        const char* what;
        int16_t x, y, stepX, stepY;
        int16_t expectX, expectY;
        bool bBounce, bGutter;
    };
    const Case cases[] = {
        {"from the start: down and right", 300, 300, 10, 10, 310, 310, false, false},
        {"left edge", 0, 300, -10, 10, 10, 310, true, false},
        {"right edge: 760 + 40 = 800", 760, 300, 10, -5, 750, 295, true, false},
        {"top", 300, 0, -10, -20, 290, 10, true, false},
        {"top left corner", -4, -4, -10, -10, 6, 6, true, false},
        {"bottom: the gutter, silently", 300, 560, 10, 10, 310, 550, false, true},
    };
    SwitchOnBlinker();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ball().ResetBall();
        PutBall(c.x, c.y, c.stepX, c.stepY);
        Ball().m_strCurrSoundState.clear();
        Ball().Update();
        EXPECT_EQ(At(Ball()), XY(c.expectX, c.expectY));
        EXPECT_EQ(Ball().m_strCurrSoundState, c.bBounce ? "bounce" : "");
        EXPECT_EQ(Ball().DidWeHitTheGutter(), c.bGutter);
    }
    Ball().ResetBall();
    EXPECT_FALSE(Ball().DidWeHitTheGutter());
    EXPECT_EQ(Flight(Ball()), std::make_tuple(300, 300, 10, 10));
}

// The ball (40 x 40) against the paddle (100 x 20 at 300, 550): a corner of either on the other.
TEST_F(BlinkerTest, AHitIsACornerOfEitherOnTheOther) {
    struct Case {
        const char* what;
        int16_t x, y;
        bool bHit;
    };
    const Case cases[] = {
        {"the ball's bottom right corner on the paddle", 280, 520, true},
        {"the ball's bottom left corner on the paddle", 390, 520, true},
        {"only the paddle's top left corner on the ball", 270, 540, true},
        {"only the paddle's top right corner on the ball", 380, 540, true},
        {"crossing, no corner on the other", 320, 540, false},
        {"touching edges only", 300, 510, false},
        {"apart", 100, 100, false},
    };
    SwitchOnBlinker();
    Paddle().xpos = 300;
    Paddle().ypos = 550;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutBall(c.x, c.y);
        EXPECT_EQ(Ball().DidWeHitCell(Paddle()), c.bHit);
    }
}

// A hit brick turns bad, plays its bounce and turns the ball; 46 ticks later it is gone, and the
// tick after that wins the game.
TEST_F(BlinkerTest, AHitBrickFadesAndTheGameIsWonTheTickAfterTheLastIsGone) {
    PlayAreaObject_Bkr& area = Start();
    KeepOnlyBrick(7);
    CellObject_Blinker& brick = Brick(7);
    PutBall(static_cast<int16_t>(brick.xpos + 30), static_cast<int16_t>(brick.ypos + 10), 0, 0);
    TickBlinker();
    EXPECT_EQ(brick.CurrentState(), "bad");
    EXPECT_EQ(brick.m_strCurrSoundState, "bounce");
    EXPECT_EQ(Ball().m_nStepX, -10) << "the ball took a turn off the brick";
    EXPECT_EQ(Ball().m_nStepY, -3);
    EXPECT_EQ(brick.m_nExpiredTicks, 0);
    ParkBall();
    for (int tick = 1; tick <= 45; ++tick) TickBlinker();
    EXPECT_EQ(brick.m_nExpiredTicks, 45);
    EXPECT_TRUE(brick.Visible);
    EXPECT_EQ(brick.CurrentState(), "bad") << "a hit brick is not hit again";
    TickBlinker();
    EXPECT_FALSE(brick.Visible);
    EXPECT_TRUE(top->messages.empty());
    TickBlinker();
    EXPECT_EQ(top->messages, std::vector<std::string>{"subgame_won"});
    EXPECT_TRUE(area.m_bStopped);
    EXPECT_TRUE(area.m_cCells.empty());
    EXPECT_EQ(area.Children.Count(), 0u) << "the ball and the paddle leave with the bricks";
    EXPECT_FALSE(Play1().Visible) << "the blinker's end does not offer a new start";
}

TEST_F(BlinkerTest, OneTickHitsEveryBrickTheBallTouches) {
    Start();
    for (const auto& cell : Blinker().m_cCells) cell->xpos = 700, cell->ypos = 100;
    Brick(3).xpos = 100, Brick(3).ypos = 100;
    Brick(4).xpos = 90, Brick(4).ypos = 110;
    PutBall(120, 120);
    TickBlinker();
    EXPECT_EQ(Brick(3).CurrentState(), "bad");
    EXPECT_EQ(Brick(4).CurrentState(), "bad");
    EXPECT_EQ(Brick(5).CurrentState(), "default");
    // The last hit stands: off brick 3 (diagonal) the ball would go on right; off brick 4, whose
    // corner is 30 pixels left of the ball's and 10 above, it goes back across.
    EXPECT_EQ(Ball().m_nStepX, -10);
    EXPECT_EQ(Ball().m_nStepY, -3);
}

// Until the pointer moves, the paddle's goal is the top-left corner; then it centres under the
// pointer on its line. It moves only while the rules run.
TEST_F(BlinkerTest, ThePaddleGoesToItsGoalAtEachStep) {
    PlayAreaObject_Bkr& area = Start();
    ParkBall();
    TickBlinker();
    EXPECT_EQ(At(Paddle()), XY(0, 0));
    area.UpdateGameObject(400, 30, "handmouseover");
    EXPECT_EQ(Paddle().xpos, 0) << "the paddle moves at its step, not with the pointer";
    TickBlinker();
    EXPECT_EQ(At(Paddle()), XY(350, 550));

    // Off the paddle the ball goes up: here from its right half, flatter the further right.
    PutBall(430, 520, 10, 10);
    TickBlinker();
    EXPECT_EQ(Ball().m_nStepX, 10);
    EXPECT_EQ(Ball().m_nStepY, -4);  // 10 * 30 / 80 = 3.75
    EXPECT_EQ(At(Ball()), XY(440, 516));
}

// A ball in the gutter costs a life; with lives left the game waits, showing "replay", until
// "restartgame"; the third lost ball loses the game.
TEST_F(BlinkerTest, LostBallsReplayRestartAndTheThirdLosesTheGame) {
    PlayAreaObject_Bkr& area = Start();
    for (int16_t lives = 2; lives >= 1; --lives) {
        SCOPED_TRACE(lives);
        Replay().Visible = false;
        PutBall(500, 560);
        TickBlinker();
        EXPECT_EQ(area.m_nLives, lives);
        EXPECT_EQ(Ball().m_strCurrSoundState, "hit");
        EXPECT_EQ(Flight(Ball()), std::make_tuple(300, 300, 10, 10));
        EXPECT_FALSE(Ball().DidWeHitTheGutter());
        EXPECT_EQ(area.m_nGameState, PlayAreaObject_Bkr::kWaitingAfterLostBall);
        EXPECT_TRUE(Replay().Visible);
        EXPECT_FALSE(area.m_bStopped);

        // Waiting: nothing moves, though the pointer still sets the paddle's goal.
        const int16_t paddleX = Paddle().xpos;
        area.UpdateGameObject(200, 300, "handmouseover");
        TickBlinker();
        EXPECT_EQ(At(Ball()), XY(300, 300));
        EXPECT_EQ(Paddle().xpos, paddleX);
        EXPECT_EQ(Paddle().XGoal, 150);

        SendBlinker("restartgame");
        EXPECT_EQ(area.m_nGameState, PlayAreaObject_Bkr::kRulesRun);
        TickBlinker();
        EXPECT_EQ(At(Ball()), XY(310, 310));
        EXPECT_EQ(Paddle().xpos, 150);
    }
    EXPECT_TRUE(top->messages.empty());
    Replay().Visible = false;
    PutBall(500, 560);
    TickBlinker();
    EXPECT_EQ(area.m_nLives, 0);
    EXPECT_EQ(top->messages, std::vector<std::string>{"subgame_lost"});
    EXPECT_FALSE(Replay().Visible) << "the last ball asks for no replay";
    EXPECT_TRUE(area.m_bStopped);
    EXPECT_TRUE(area.m_cCells.empty());

    // Every switch-on gives three lives and a new wall, ball and paddle.
    screen->TurnOff();
    screen->TurnOn();
    EXPECT_EQ(area.m_nLives, 3);
    EXPECT_EQ(area.m_cCells.size(), 32u);
    EXPECT_EQ(area.Children.Count(), 34u);
}

// "startgame" also ends the wait after a lost ball; a second switch-on in the middle of a game
// leaves no second ball or paddle behind.
TEST_F(BlinkerTest, StartgameResumesAndASecondSwitchOnStartsAfresh) {
    PlayAreaObject_Bkr& area = Start();
    PutBall(500, 560);
    TickBlinker();
    SendBlinker("stopgame");
    SendBlinker("startgame");
    EXPECT_EQ(area.m_nGameState, PlayAreaObject_Bkr::kRulesRun);

    screen->TurnOff();
    screen->TurnOn();
    EXPECT_EQ(area.m_nLives, 3);
    EXPECT_EQ(area.Children.Count(), 34u);
    EXPECT_EQ(area.m_cCells.size(), 32u);
}

}  // namespace
}  // namespace tovrik
