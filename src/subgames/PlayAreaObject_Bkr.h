// The blinker: a ball bounces about the field, the player steers a paddle along the bottom to keep
// it up, and the ball knocks out the bricks of a wall near the top.
//
// A brick the ball touches turns "bad", sends the ball off in a new direction and disappears 46
// ticks later; the game is won at the first tick that finds no brick left visible. A ball that
// falls to the bottom costs a life: with lives left the game waits, showing the subgame's "replay"
// control, until "restartgame"; with none left the game is lost. Three lives at every switch-on.
// The ball and the paddle are drawn and get pointer actions with the bricks, but the rules keep
// them out of m_cCells.
#pragma once

#include "subgames/PlayAreaKind.h"

#include <string_view>
#include <utility>
#include <vector>

namespace tovrik {

class CellObject_BBall;
class CellObject_Blinker;

class PlayAreaObject_Bkr final : public PlayAreaKind<PlayAreaObject_Bkr> {
public:
    static constexpr int16_t kLives = 3;
    static constexpr int16_t kBricks = 32;
    static constexpr int16_t kBrickSpacing = 50;
    static constexpr int16_t kWallLeft = 100;
    static constexpr int16_t kPaddleX = 350;
    static constexpr int16_t kPaddleY = 550;

    // m_nGameState: the rules run, or the game waits after a lost ball.
    static constexpr int16_t kRulesRun = 1;
    static constexpr int16_t kWaitingAfterLostBall = 2;

    // The wall's shape: bricks go round nColumns columns; brick i stands in row i / nRowDivisor.
    struct WallShape {
        int16_t nColumns;
        int16_t nRowDivisor;
    };
    // The shape from two uniform draws in [0, 1): 3 to 11 columns and a divisor of 5 to 10 (too
    // narrow a wall or too many rows are replaced by 5).
    static WallShape WallShapeFromDraws(double uColumns, double uRows);
    // The top-left corner of brick i (1 to 32) in the wall; several bricks may share one.
    static std::pair<int16_t, int16_t> BrickPlace(int16_t i, WallShape shape);
    // The data file of brick i, in the subgame's own folder.
    static std::string_view BrickDataFile(int16_t i);

    void UpdateGameData() override;
    void TurnOff() override;

    std::shared_ptr<CellObject_BBall> m_ptrBall;
    std::shared_ptr<CellObject_Blinker> m_ptrPaddle;
    int16_t m_nGameState = kRulesRun;

protected:
    int32_t UpdateIntervalMs() const override { return 50; }
    void ResetLives() override { m_nLives = kLives; }
    void CreateCells() override;
    void ResetGameState() override { m_nGameState = kRulesRun; }
    void MoveRule(int16_t x, int16_t y) override;
    bool StopsItselfAtEnd() const override { return true; }
    bool AnswersReplay() const override { return true; }
    void ReplayRequest() override;
    void RestartGame() override { m_nGameState = kRulesRun; }

private:
    void MakeBrick(int16_t i, WallShape shape);
    void MakeBall();
    void MakePaddle();
    // Takes the ball and the paddle of an earlier switch-on out of the picture.
    void DropBallAndPaddle();
    std::vector<GameObject*> BallAndPaddle() const;
    // Walks the bricks: counts down the hit ones and hits those the ball touches. Returns whether
    // any brick is still visible.
    bool UpdateBricks();
    void HitBrick(CellObject_Blinker& brick);
    void LoseBall();
};

}  // namespace tovrik
