// The shooter: a formation of enemies sways near the top of the field and drops shots; the player's
// shooter at the bottom follows the pointer and fires upward on each click.
//
// An enemy hit by the player's shot turns "bad" and is hidden 45 ticks later; the game is won at the
// tick that finds no enemy visible, and lost when enemy shots have hit the player's shooter as often
// as it has lives (2 at every switch-on). Ten shots are made once and shared by everyone.
//
// m_cCells holds, in this order, the N enemies of the chosen formation, the ten shots and the
// player's shooter (last); the rules find the cells by these positions.
#pragma once

#include "subgames/PlayAreaKind.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

class CellObject_Shooter;
class CellObject_Shot;

// A point of a formation, in play-area pixels.
struct CoordObject {
    double X = 0;
    double Y = 0;
};
using Formation = std::vector<CoordObject>;

class PlayAreaObject_Shtr final : public PlayAreaKind<PlayAreaObject_Shtr> {
public:
    static constexpr int16_t kShots = 10;
    static constexpr int16_t kReloadTicks = 5;
    static constexpr int16_t kShooterY = 535;
    // What a formation file may ask for: real formations hold a handful of enemies, and every enemy
    // is a cell with its own animation timer that each tick moves and tests.
    static constexpr size_t kMostFormationPoints = 1000;
    static constexpr size_t kMostFormations = 1000;

    // Reads the formations from text: pieces parted by blanks or line breaks, "*" closing a
    // formation, every other two pieces the x and y of a point. A piece that is no number is
    // reported as source:line and its point skipped; pieces after the last "*" are dropped. The
    // points of a formation past the most it may hold, and the formations past the most there may
    // be, are dropped with a report at the line where the cut falls.
    static std::vector<Formation> ParseFormations(std::string_view text, const std::string& sourceName);

    void UpdateGameData() override;
    // Fires an enemy's shot from (x, y), when a shot is free.
    void EnemyFire(int16_t x, int16_t y);

    std::vector<Formation> m_cFormations;
    int16_t m_nFormation = 0;
    int16_t m_nReload = kReloadTicks;
    int16_t m_nShooterY = kShooterY;
    // The enemies made for this game (N): positions 1 to N of m_cCells.
    int16_t m_nEnemies = 0;
    static_assert(kMostFormationPoints + kShots + 1 <= INT16_MAX, "the cells are counted in 16 bits");
    static_assert(kMostFormations <= INT16_MAX, "the chosen formation is counted in 16 bits");

protected:
    int32_t UpdateIntervalMs() const override;
    void ResetLives() override { m_nLives = 2; }
    void CreateCells() override;
    void AssignCellRoles() override;
    void ClickRule(int16_t x, int16_t y) override;
    void MoveRule(int16_t x, int16_t y) override;
    bool StopsItselfAtEnd() const override { return true; }
    bool TakesAcceptedCellsOut() const override { return true; }

private:
    std::vector<std::string> ReadCellList() const;
    void ReadFormations();
    void ChooseFormation();
    const Formation* ChosenFormation() const;

    // The cells at their positions; none when the list is not laid out as the rules expect.
    CellObject_Shooter* Enemy(size_t position) const;
    CellObject_Shot* Shot(size_t position) const;
    CellObject_Shooter* Player() const;
    CellObject_Shot* FreeShot() const;

    // The tests of a visible shot; false when the game ended.
    bool TestShot(CellObject_Shot& shot);
    void TestPlayersShot(CellObject_Shot& shot);
    bool TestEnemysShot(CellObject_Shot& shot);
    void HitEnemy(CellObject_Shooter& enemy);
    void LaunchShot(CellObject_Shot& shot, int16_t x, int16_t y);
};

}  // namespace tovrik
