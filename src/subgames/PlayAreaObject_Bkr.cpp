#include "subgames/PlayAreaObject_Bkr.h"

#include "core/Numbers.h"
#include "core/Random.h"
#include "shell/Randomize.h"
#include "subgames/CellObject_BBall.h"
#include "subgames/CellObject_Blinker.h"

#include <fmt/format.h>
#include <tuple>

namespace tovrik {
namespace {

// The data file of brick i.
constexpr PlayAreaObject::DataFileByDivisor kBrickData[] = {
    {6, "cell1data.txt"},
    {5, "cell2data.txt"},
    {4, "cell3data.txt"},
    {3, "cell4data.txt"},
    {1, "cell5data.txt"},
};

constexpr int16_t kFewestColumns = 3;
constexpr int16_t kFewestRowDivisor = 5;
// What replaces too few columns or too small a row divisor.
constexpr int16_t kReplacement = 5;

int16_t Nearest(double value) { return static_cast<int16_t>(RoundHalfEven(value)); }

void RemoveFromChildren(KeyedCollection<std::shared_ptr<GameObject>>& children, const GameObject* piece) {
    for (size_t i = children.Count(); i >= 1; --i) {
        if (children.Item(i)->get() == piece) children.RemoveAt(i);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The wall, the ball and the paddle

PlayAreaObject_Bkr::WallShape PlayAreaObject_Bkr::WallShapeFromDraws(double uColumns, double uRows) {
    WallShape shape{Nearest(10 * uColumns + 1), Nearest(9 * uRows + 1)};
    if (shape.nRowDivisor < kFewestRowDivisor) shape.nRowDivisor = kReplacement;
    if (shape.nColumns < kFewestColumns) shape.nColumns = kReplacement;
    return shape;
}

std::pair<int16_t, int16_t> PlayAreaObject_Bkr::BrickPlace(int16_t i, WallShape shape) {
    const auto x = static_cast<int16_t>((i % shape.nColumns) * kBrickSpacing + kWallLeft);
    const auto y = static_cast<int16_t>(Nearest(static_cast<double>(i) / shape.nRowDivisor) * kBrickSpacing);
    return {x, y};
}

std::string_view PlayAreaObject_Bkr::BrickDataFile(int16_t i) { return DataFileFor(kBrickData, i); }

void PlayAreaObject_Bkr::CreateCells() {
    DropBallAndPaddle();
    Randomize();
    const double uColumns = Random().Next();
    const double uRows = Random().Next();
    const WallShape shape = WallShapeFromDraws(uColumns, uRows);
    for (int16_t i = 1; i <= kBricks; ++i) MakeBrick(i, shape);
    MakeBall();
    MakePaddle();
}

void PlayAreaObject_Bkr::MakeBrick(int16_t i, WallShape shape) {
    const auto brick = std::make_shared<CellObject_Blinker>();
    if (!LoadCell(*brick, "cell1", fmt::format("cell{}", i), CellDataPath(BrickDataFile(i)))) return;
    std::tie(brick->xpos, brick->ypos) = BrickPlace(i, shape);
    brick->Visible = true;
    brick->TurnOn();
}

void PlayAreaObject_Bkr::MakeBall() {
    const auto ball = std::make_shared<CellObject_BBall>();
    if (!LoadCell(*ball, "shot", "shot1", CellDataPath("balldata.txt"), false)) return;
    ball->xpos = CellObject_BBall::kStartX;
    ball->ypos = CellObject_BBall::kStartY;
    ball->Visible = true;
    ball->TurnOn();
    m_ptrBall = ball;
}

// The paddle's goal stays at the top-left corner until the pointer first moves.
void PlayAreaObject_Bkr::MakePaddle() {
    const auto paddle = std::make_shared<CellObject_Blinker>();
    paddle->SetGoodCell(true);
    if (!LoadCell(*paddle, "paddle", "paddle1", CellDataPath("paddledata.txt"), false)) return;
    paddle->xpos = kPaddleX;
    paddle->ypos = kPaddleY;
    paddle->Visible = true;
    paddle->TurnOn();
    m_ptrPaddle = paddle;
}

void PlayAreaObject_Bkr::DropBallAndPaddle() {
    for (GameObject* piece : BallAndPaddle()) {
        piece->StopAnimationTimer();
        RemoveFromChildren(Children, piece);
    }
    m_ptrBall.reset();
    m_ptrPaddle.reset();
}

std::vector<GameObject*> PlayAreaObject_Bkr::BallAndPaddle() const {
    std::vector<GameObject*> pieces;
    if (m_ptrBall) pieces.push_back(m_ptrBall.get());
    if (m_ptrPaddle) pieces.push_back(m_ptrPaddle.get());
    return pieces;
}

// The ball and the paddle stay on, like the bricks; nothing draws them while the play area is off,
// so their animations stop as the bricks' do.
void PlayAreaObject_Bkr::TurnOff() {
    for (GameObject* piece : BallAndPaddle()) piece->StopAnimationTimer();
    PlayAreaObject::TurnOff();
}

// ---------------------------------------------------------------------------------------------------
// The rules

void PlayAreaObject_Bkr::UpdateGameData() {
    if (m_bStopped || m_nGameState != kRulesRun) return;
    const std::shared_ptr<GameObject> keepAlive = shared_from_this();
    const uint32_t endsBefore = GamesEnded();
    const bool anyVisible = UpdateBricks();
    if (GamesEnded() != endsBefore) return;
    if (!anyVisible) {
        EndGame(true);
        return;
    }
    // A ball or a paddle whose data could not be loaded was reported; the wall stays as it is.
    if (!m_ptrBall || !m_ptrPaddle) return;
    if (m_ptrBall->DidWeHitCell(*m_ptrPaddle)) m_ptrBall->ChangeDirection(*m_ptrPaddle, 1);
    m_ptrBall->Update();
    m_ptrPaddle->Update();
    if (m_ptrBall->DidWeHitTheGutter()) LoseBall();
}

// Every brick the ball touches in one tick is hit, and each hit turns the ball: the last one stands.
bool PlayAreaObject_Bkr::UpdateBricks() {
    bool anyVisible = false;
    for (const auto& cell : std::vector(m_cCells)) {
        if (!cell->Visible) continue;
        anyVisible = true;
        auto& brick = static_cast<CellObject_Blinker&>(*cell);
        if (brick.CurrentState() == "bad") {
            if (brick.CountHitTick()) brick.Visible = false;
        } else if (m_ptrBall && m_ptrBall->DidWeHitCell(brick)) {
            HitBrick(brick);
        }
    }
    return anyVisible;
}

void PlayAreaObject_Bkr::HitBrick(CellObject_Blinker& brick) {
    TurnBad(brick);
    PlaySound(brick, "bounce");
    m_ptrBall->ChangeDirection(brick, 1);
    AskForFireworks(*m_ptrBall);
}

void PlayAreaObject_Bkr::LoseBall() {
    PlaySound(*m_ptrBall, "hit");
    m_ptrBall->ResetBall();
    m_nLives = static_cast<int16_t>(m_nLives - 1);
    if (m_nLives == 0) {
        EndGame(false);
        return;
    }
    HandleMessage("replaygame", nullptr);
}

void PlayAreaObject_Bkr::ReplayRequest() {
    m_nGameState = kWaitingAfterLostBall;
    NotifyParent("showobj_replay");
}

// The paddle is centred under the pointer along its line at the bottom; it gets there at its next
// step, and only while the rules run.
void PlayAreaObject_Bkr::MoveRule(int16_t x, int16_t) {
    if (m_ptrPaddle) m_ptrPaddle->SetGoal(static_cast<int16_t>(x - m_ptrPaddle->width / 2), kPaddleY);
}

}  // namespace tovrik
