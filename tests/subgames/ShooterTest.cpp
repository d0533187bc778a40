// The shooter's rules: the list of cells, firing and reloading, the shots' tests, the end of a game
// and the formation and cell list files.
#include "SubgameFixture.h"
#include "subgames/CellObject_Shooter.h"
#include "subgames/CellObject_Shot.h"
#include "subgames/PlayAreaObject_Shtr.h"
#include "shell/GlobalVariables.h"

namespace tovrik {
namespace {

// A subgame "shtr" holding the shooter play area "shooter": 40 x 40 enemies and shooter, 8 x 16 shots.
class ShooterTest : public testing::SubgameFixture {
protected:
    ShooterTest() {
        // Each shared subgame file is rebuilt here, so every test starts from the same shtr
        // screen; Play1 is a hidden control, and the play area's data points at playarea.txt
        // below.
        WriteSubgameScreen("shtr", "playareashooter", "shooter", "", true, {"\\Info\\subgame\\play1.txt"});
        WriteFile("Info/shtr/playarea.txt", {"shooter", "50", "1", "<CurrentDirectory>\\cells.txt", "-", "-"});
        // The order of this list gives the types the tests check: the player is "cell1" and the
        // enemies "cell2".
        WriteFile("Info/shtr/cells.txt",
                  {"<CurrentDirectory>\\shooter.txt", "<CurrentDirectory>\\enemy.txt", "<CurrentDirectory>\\shot.txt"});
        // The player and the enemies share one description: the shared 40 x 40 states and
        // animation, plus the sounds "hit" and "fire" that the tests read back from
        // m_strCurrSoundState.
        for (const char* file : {"shooter.txt", "enemy.txt"}) {
            WriteFile(fmt::format("Info/shtr/{}", file), {"\\Info\\cells\\states.txt", "\\Info\\cells\\animation.txt",
                                                           "\\Info\\shtr\\sounds.txt", "nothing", "-"});
        }
        WriteFile("Info/shtr/sounds.txt", {"hit", "\\Info\\cells\\hit.wav", "nonloop", "-", "fire",
                                           "\\Info\\cells\\fire.wav", "nonloop", "-"});
        WriteFile("Info/shtr/shot.txt", {"\\Info\\cells\\states.txt", "\\Info\\shtr\\shotanimation.txt", "nothing",
                                         "nothing", "-"});
        // A shot's one frame is 8 x 16. The hit tests below count on that, for example a shot at y
        // 530 reaching 546, past the player's top at 535.
        WriteFile("Info/shtr/shotanimation.txt", {"\\Info\\cells\\cell.bmp", "\\Info\\shtr\\shotframes.txt", "still",
                                                  "100", "nonloop", "nothing", "shot", "statedone"});
        WriteFile("Info/shtr/shotframes.txt", {"shot", "nothing", "stable", "stable", "0", "0", "8", "16", "-"});
        // Two points and a closing '*' make one formation of two enemies, at (100, 50) and (300,
        // 50).
        Formations("100 50 300 50 *");
    }

    // The formation file sits at the game's root, not under Info/shtr. Tests that replace it do so
    // before switching the area on.
    void Formations(std::string_view text) { game.Write("Info/shooterdata.txt", std::string(text)); }

    PlayAreaObject_Shtr& SwitchOnShooter() { return SwitchOnSubgame<PlayAreaObject_Shtr>("shtr", "shooter"); }
    PlayAreaObject_Shtr& Shooter() { return PlayArea<PlayAreaObject_Shtr>("shooter"); }

    // Started, with the ten shots of the start gone and the reload over.
    PlayAreaObject_Shtr& Started() {
        PlayAreaObject_Shtr& area = SwitchOnShooter();
        SendToShooter("startgame");
        for (int i = 0; i < 5; ++i) area.UpdateGameData();
        StillEnemies();
        return area;
    }
    void SendToShooter(const std::string& message) { Shooter().HandleMessage(message, nullptr); }
    // Only the click's x is checked as the fired shot's XGoal. Its YGoal is the player's 535.
    void ClickAt(int16_t x) { Shooter().UpdateGameObject(x, 300, "handmouseclick"); }

    // Indexes are 1-based, and the enemies come first in m_cCells.
    CellObject_Shooter& Enemy(size_t i) { return dynamic_cast<CellObject_Shooter&>(*Shooter().m_cCells.at(i - 1)); }
    CellObject_Shot& Shot(size_t i) {
        // Shots follow the m_nEnemies enemies, so shot 1 sits at index m_nEnemies.
        return dynamic_cast<CellObject_Shot&>(*Shooter().m_cCells.at(Shooter().m_nEnemies + i - 1));
    }
    // The player is always the last cell, even past a thousand enemies, as
    // AFormationPastTheLimitMakesTheMostEnemies checks.
    CellObject_Shooter& Player() { return dynamic_cast<CellObject_Shooter&>(*Shooter().m_cCells.back()); }
    size_t VisibleShots() {
        size_t count = 0;
        for (size_t i = 1; i <= 10; ++i) count += Shot(i).Visible ? 1 : 0;
        return count;
    }
    // Enemies that neither sway nor fire, so a test knows where they are.
    void StillEnemies() {
        // A sway step of 0 and a fire chance of 0 keep each enemy at its point and silent.
        for (size_t i = 1; i <= static_cast<size_t>(Shooter().m_nEnemies); ++i) {
            Enemy(i).m_nSwayStep = 0;
            Enemy(i).m_bSwayRight = true;
            Enemy(i).m_nSwayOffset = 1;
            Enemy(i).m_nFireChance = 0;
        }
    }
    // A shot of the player (or an enemy's) in flight from (x, y).
    CellObject_Shot& Fly(size_t i, int16_t x, int16_t y, bool players) {
        CellObject_Shot& shot = Shot(i);
        shot.Visible = true;
        // The goal is set first, and the position after it, so the shot is tested from (x, y) at
        // the next tick. SetGoodCell picks whose shot it is: the player's hits enemies, an enemy's
        // hits the player.
        shot.SetGoal(x, y);
        shot.xpos = x, shot.ypos = y;
        shot.Reset();
        shot.SetGoodCell(players);
        return shot;
    }
};

TEST_F(ShooterTest, TheListHoldsTheEnemiesTheTenShotsAndThePlayerLast) {
    PlayAreaObject_Shtr& area = SwitchOnShooter();
    // Thirteen cells: 2 enemies, 10 shots and the player.
    ASSERT_EQ(area.m_cCells.size(), 13u);
    EXPECT_EQ(area.m_nEnemies, 2);
    EXPECT_EQ(area.m_nLives, 2);
    const int16_t goals[][2] = {{100, 50}, {300, 50}};
    for (size_t i = 1; i <= 2; ++i) {
        EXPECT_EQ(Enemy(i).ObjectName, fmt::format("cell2{}", i));
        EXPECT_EQ(Enemy(i).ObjectType, "cell2");
        EXPECT_EQ(Enemy(i).XGoal, goals[i - 1][0]);
        EXPECT_EQ(Enemy(i).YGoal, goals[i - 1][1]);
        EXPECT_FALSE(Enemy(i).m_bGoodCell);
        // The sway step is chosen per enemy; the test only pins it to the range 3..5.
        EXPECT_GE(Enemy(i).m_nSwayStep, 3);
        EXPECT_LE(Enemy(i).m_nSwayStep, 5);
    }
    for (size_t i = 1; i <= 10; ++i) EXPECT_EQ(Shot(i).ObjectName, fmt::format("shot{}", i));
    EXPECT_EQ(Player().ObjectName, "cell111");
    EXPECT_EQ(Player().ObjectType, "cell1");
    EXPECT_TRUE(Player().m_bGoodCell);
    EXPECT_EQ(Player().XGoal, 400);
    EXPECT_EQ(Player().YGoal, 535);
    for (const auto& cell : area.m_cCells) {
        EXPECT_FALSE(cell->Visible) << cell->ObjectName;
        EXPECT_TRUE(cell->ObjectOn) << cell->ObjectName;
    }
    // Switching on starts the update timer.
    EXPECT_EQ(area.GameUpdateTimerID() != 0, true);
}

// The interval follows the difficulty when the play area is switched on.
TEST_F(ShooterTest, TheUpdateIntervalIsTakenFromTheDifficultyAtSwitchOn) {
    for (const auto& [difficulty, expected] : {std::pair{Difficulty::Hard, 50}, std::pair{Difficulty::Normal, 60}}) {
        SCOPED_TRACE(expected);
        // Difficulty goes back to Easy right after switch-on, so the expected interval shows it
        // was read then and not later.
        Globals().g_nDifficulty = difficulty;
        SwitchOnShooter();
        Globals().g_nDifficulty = Difficulty::Easy;
        const int64_t now = platform->virtualClock->NowMs();
        // The next due timer minus now is the update interval, for example 50 ms on Hard.
        EXPECT_EQ(platform->timers->NextDueMs().value_or(now) - now, expected);
    }
}

// At the start all ten shots fly as player's shots from (0, 0): nobody can fire until they are gone.
TEST_F(ShooterTest, WithTenShotsInFlightNobodyFires) {
    PlayAreaObject_Shtr& area = SwitchOnShooter();
    SendToShooter("startgame");
    EXPECT_EQ(VisibleShots(), 10u);
    // With the reload cleared, only the ten shots in flight can be what stops both the click and
    // EnemyFire.
    area.m_nReload = 0;
    ClickAt(200);
    area.EnemyFire(100, 50);
    for (size_t i = 1; i <= 10; ++i) {
        EXPECT_EQ(Shot(i).XGoal, 0);
        EXPECT_TRUE(Shot(i).m_bGoodCell);
    }
    // No "fire" sound confirms the click fired nothing.
    EXPECT_TRUE(Player().m_strCurrSoundState.empty());
    area.UpdateGameData();
    area.UpdateGameData();
    EXPECT_EQ(VisibleShots(), 0u) << "finished at the second tick";
}

TEST_F(ShooterTest, TwoClicksWithinTheReloadFireOneShot) {
    PlayAreaObject_Shtr& area = Started();
    ClickAt(200);
    // The second click falls inside the reload and is ignored, so only shot 1 flies.
    ClickAt(250);
    EXPECT_EQ(VisibleShots(), 1u);
    EXPECT_EQ(Shot(1).XGoal, 200);
    EXPECT_EQ(Shot(1).YGoal, 535);
    EXPECT_EQ(Player().m_strCurrSoundState, "fire");
    // Four ticks leave the reload running; the fifth ends it.
    for (int i = 0; i < 4; ++i) area.UpdateGameData();
    ClickAt(250);
    EXPECT_EQ(VisibleShots(), 1u) << "four ticks are not enough";
    area.UpdateGameData();
    ClickAt(250);
    EXPECT_EQ(VisibleShots(), 2u);
    EXPECT_EQ(Shot(2).XGoal, 250);
}

// Fired at 535, the shot is finished at its 46th step, when the distance flown passes 535.
TEST_F(ShooterTest, APlayersShotFliesUpUntilItPassesTheTop) {
    CellObject_Shot shot;
    shot.SetGoal(700, 535);
    shot.SetGoodCell(true);
    shot.Visible = true;
    int steps = 0;
    // The cap of 100 makes a shot that never finishes fail the test instead of hanging it.
    while (shot.Visible && steps < 100) {
        shot.Update();
        ++steps;
    }
    EXPECT_EQ(steps, 46);
}

TEST_F(ShooterTest, AShotHitsWhileBeingDestroyedButADyingEnemyIsNotHurtAgain) {
    PlayAreaObject_Shtr& area = Started();
    CellObject_Shot& first = Fly(1, 110, 80, true);  // inside enemy 1 (100..140, 50..90)
    area.UpdateGameData();
    EXPECT_EQ(Enemy(1).CurrentState(), "bad");
    EXPECT_EQ(Enemy(1).m_strCurrSoundState, "hit");
    // A hit sets the enemy's expiry count to 1, and each tick adds one.
    EXPECT_EQ(Enemy(1).m_nExpiredTicks, 1);
    EXPECT_TRUE(first.GettingDestroyed());
    EXPECT_EQ(first.CurrentState(), "bad");

    area.UpdateGameData();
    EXPECT_EQ(Enemy(1).m_nExpiredTicks, 2);
    // This shot also lands inside enemy 1, which is already dying. It is destroyed, but the
    // enemy's count is not restarted.
    CellObject_Shot& second = Fly(2, 110, 60, true);
    area.UpdateGameData();
    EXPECT_EQ(Enemy(1).m_nExpiredTicks, 3) << "counts on, not hit again";
    EXPECT_TRUE(second.GettingDestroyed());

    // A shot being destroyed that reaches a fresh enemy still hits it.
    Enemy(2).xpos = 300;
    // Enemy 2 covers 300..340 by 50..90, and (310, 70) lies inside it.
    CellObject_Shot& third = Fly(3, 310, 70, true);
    third.SetGettingDestroyed(true);
    area.UpdateGameData();
    EXPECT_EQ(Enemy(2).m_nExpiredTicks, 1);
}

TEST_F(ShooterTest, AnEnemysShotBeingDestroyedCannotHitThePlayer) {
    PlayAreaObject_Shtr& area = Started();
    // The player covers 400..440 by 535..575.
    Player().xpos = 400, Player().ypos = 535;
    CellObject_Shot& spent = Fly(1, 410, 515, false);  // its bottom edge at 531 + 12: inside the shooter
    spent.SetGettingDestroyed(true);
    area.UpdateGameData();
    EXPECT_EQ(area.m_nLives, 2);

    // Spanning 530..546, this shot overlaps the player's top edge at 535.
    CellObject_Shot& shot = Fly(2, 410, 530, false);
    area.UpdateGameData();
    EXPECT_EQ(area.m_nLives, 1);
    EXPECT_TRUE(shot.GettingDestroyed());
    EXPECT_EQ(Player().m_strCurrSoundState, "hit");
    // While lives remain, no message goes up the tree.
    EXPECT_TRUE(top->messages.empty());

    // Fired again from far away, the spent shot is not tested where it hit the player.
    area.UpdateGameData();
    area.UpdateGameData();
    area.UpdateGameData();
    ASSERT_FALSE(shot.Visible);
    area.EnemyFire(100, 50);
    EXPECT_TRUE(Shot(1).Visible);
    area.UpdateGameData();
    // Lives stay 1, so the reused shot was tested only where it was fired from, not where it hit
    // before.
    EXPECT_EQ(area.m_nLives, 1);

    // Play1 is hidden first, so its staying hidden shows the end did not show it.
    Play1().Visible = false;
    // The third hit on the second life ends the game: subgame_lost goes up, the area stops and its
    // cells are cleared.
    Fly(3, 410, 530, false);
    area.UpdateGameData();
    EXPECT_EQ(top->messages, std::vector<std::string>{"subgame_lost"});
    EXPECT_TRUE(area.m_bStopped);
    EXPECT_TRUE(area.m_cCells.empty());
    EXPECT_FALSE(Play1().Visible) << "the shooter's end does not show Play1 again";
}

// Hidden 45 ticks after the hit; a hidden enemy's count stops instead of running on.
TEST_F(ShooterTest, TheGameIsWonWhenTheLastHitEnemyIsHidden45TicksLater) {
    PlayAreaObject_Shtr& area = Started();
    // A count of 1 stands in for a fresh hit. The enemy hides at count 46 and the count then
    // stops.
    Enemy(1).m_nExpiredTicks = 1;
    for (int i = 0; i < 100; ++i) area.UpdateGameData();
    EXPECT_FALSE(Enemy(1).Visible);
    EXPECT_EQ(Enemy(1).m_nExpiredTicks, 46);
    EXPECT_TRUE(top->messages.empty()) << "enemy 2 still flies";

    Enemy(2).m_nExpiredTicks = 1;
    // After 44 ticks the count is 45 and the enemy still shows. The next tick hides it, and as the
    // last enemy this wins the game.
    for (int i = 0; i < 44; ++i) area.UpdateGameData();
    EXPECT_TRUE(Enemy(2).Visible);
    EXPECT_TRUE(top->messages.empty());
    area.UpdateGameData();
    EXPECT_EQ(top->messages, std::vector<std::string>{"subgame_won"});
}

TEST_F(ShooterTest, AnEnemySwaysToTheRightOfItsPointAndBack) {
    CellObject_Shooter enemy;
    enemy.SetGoal(100, 50);
    // With step 5, the widest swing is 150, which is 30 steps. After 61 updates the enemy is back
    // at x 100 and never went left of it.
    enemy.m_nSwayStep = 5;
    enemy.m_nFireChance = 0;
    int16_t widest = 0;
    for (int i = 0; i < 61; ++i) {
        enemy.Update(0);
        widest = std::max<int16_t>(widest, static_cast<int16_t>(enemy.xpos - 100));
        EXPECT_GE(enemy.xpos, 100);
        EXPECT_EQ(enemy.ypos, 50);
    }
    EXPECT_EQ(widest, 150);
    EXPECT_EQ(enemy.xpos, 100) << "back at its point after a full sway";
}

// No enemy to shoot: the game is won at the first tick, whatever the data lacks.
TEST_F(ShooterTest, AGameWithoutEnemiesIsWonAtTheFirstTick) {
    struct Case {
        const char* formations;
        std::vector<std::string_view> cellList;
        size_t cells;
    };
    const Case cases[] = {
        {"*", {"<CurrentDirectory>\\shooter.txt", "<CurrentDirectory>\\enemy.txt", "<CurrentDirectory>\\shot.txt"}, 11},
        {"100 50 *", {"<CurrentDirectory>\\shooter.txt", "<CurrentDirectory>\\shot.txt"}, 0},
        {"100 50 *", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formations + std::to_string(c.cellList.size()));
        top->messages.clear();
        reports.clear();
        Formations(c.formations);
        std::string list;
        for (std::string_view line : c.cellList) list += fmt::format("{}\r\n", line);
        game.Write("Info/shtr/cells.txt", list);
        PlayAreaObject_Shtr& area = SwitchOnShooter();
        EXPECT_EQ(area.m_cCells.size(), c.cells);
        if (c.cellList.size() < 3) {
            ASSERT_FALSE(reports.empty());
        }
        // In every case, one tick after startgame finds no enemy left and the game is won.
        SendToShooter("startgame");
        area.UpdateGameData();
        EXPECT_EQ(top->messages, std::vector<std::string>{"subgame_won"});
    }
}

TEST_F(ShooterTest, TheFormationFileReportsPiecesThatAreNoNumbers) {
    const std::vector<Formation> formations =
        PlayAreaObject_Shtr::ParseFormations("100 50 abc 60\n300 50 *\n\n10  20 * 7 8", "shooterdata.txt");
    ASSERT_EQ(formations.size(), 2u);
    ASSERT_EQ(formations[0].size(), 2u);
    EXPECT_EQ(formations[0][1].X, 300);
    EXPECT_EQ(formations[0][1].Y, 50);
    ASSERT_EQ(formations[1].size(), 1u);
    EXPECT_EQ(formations[1][0].Y, 20);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("shooterdata.txt:1: 'abc'"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("shooterdata.txt:4:"), std::string::npos) << reports[1];
}

// A formation file asks for no more than the limits: the points of a formation past the most it may
// hold and the formations past the most there may be are dropped, reported where the cut falls.
TEST_F(ShooterTest, TheFormationFileIsCutAtItsLimits) {
    const size_t most = PlayAreaObject_Shtr::kMostFormationPoints;
    std::string points;
    for (size_t i = 0; i < most; ++i) points += fmt::format("{} 20 ", i);
    std::string formations;
    // One more formation than the limit, each "1 2 *" on a line of its own.
    for (size_t i = 0; i <= PlayAreaObject_Shtr::kMostFormations; ++i) formations += "1 2 *\n";
    struct Case {
        std::string text;
        std::vector<size_t> sizes;
        std::string report;
    };
    const Case cases[] = {
        {points + "\n5 6 7 8 *\n3 4 *", {most, 1}, "shooterdata.txt:2: a formation holds more than 1000 points"},
        {points + "*", {most}, ""},
        {formations, std::vector<size_t>(PlayAreaObject_Shtr::kMostFormations, 1),
         "shooterdata.txt:1001: more than 1000 formations"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        reports.clear();
        const std::vector<Formation> parsed = PlayAreaObject_Shtr::ParseFormations(c.text, "shooterdata.txt");
        std::vector<size_t> sizes;
        for (const Formation& formation : parsed) sizes.push_back(formation.size());
        EXPECT_EQ(sizes, c.sizes);
        // The last kept point is x = most - 1 (999) when the first formation is full, otherwise 1.
        EXPECT_EQ(parsed.front().back().X, static_cast<double>(c.sizes.front() == most ? most - 1 : 1));
        ASSERT_EQ(reports.size(), c.report.empty() ? 0u : 1u);
        if (!c.report.empty()) {
            EXPECT_NE(reports[0].find(c.report), std::string::npos) << reports[0];
        }
    }
}

// A formation past the limit makes the most enemies there may be, and the game plays on with them.
TEST_F(ShooterTest, AFormationPastTheLimitMakesTheMostEnemies) {
    std::string points;
    for (size_t i = 0; i < PlayAreaObject_Shtr::kMostFormationPoints + 500; ++i) points += fmt::format("{} 20\n", i % 700);
    Formations(points + "*");
    PlayAreaObject_Shtr& area = Started();
    EXPECT_EQ(static_cast<size_t>(area.m_nEnemies), PlayAreaObject_Shtr::kMostFormationPoints);
    // The 11 beyond the enemies are the ten shots and the player.
    EXPECT_EQ(area.m_cCells.size(), PlayAreaObject_Shtr::kMostFormationPoints + 11);
    EXPECT_EQ(Enemy(1000).XGoal, 999 % 700);
    EXPECT_EQ(Player().ObjectName, "cell111");
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("shooterdata.txt:1001: a formation holds more than 1000 points"), std::string::npos)
        << reports.back();
    // Enemy 1000 spans y 20..60, so a shot at y 30, 10 pixels in from its left, lands inside it.
    Fly(1, static_cast<int16_t>(Enemy(1000).xpos + 10), 30, true);
    area.UpdateGameData();
    EXPECT_EQ(Enemy(1000).m_nExpiredTicks, 1) << "the last enemy is hit like the first";
}

}  // namespace
}  // namespace tovrik
