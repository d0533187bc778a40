#include "subgames/PlayAreaObject_Bob.h"

#include "core/GameArea.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "shell/Randomize.h"
#include "subgames/CellObject_Bobbler.h"

#include <fmt/format.h>

namespace tovrik {
namespace {

// The data file of bad cell n.
constexpr PlayAreaObject::DataFileByDivisor kBadCellData[] = {
    {12, "cell1data.txt"},
    {10, "cell2data.txt"},
    {8, "cell3data.txt"},
    {6, "cell4data.txt"},
    {4, "cell5data.txt"},
    {1, "cell6data.txt"},
};

// Odd cells of the first set are good; even ones and every extra cell are bad.
bool IsGoodCell(int16_t n) { return n <= PlayAreaObject_Bob::kFirstCells && n % 2 == 1; }

std::string_view CellDataFile(int16_t n) {
    return IsGoodCell(n) ? "gooddata.txt" : PlayAreaObject::DataFileFor(kBadCellData, n);
}

int16_t RandomCoordinate(int16_t range) { return static_cast<int16_t>(RoundHalfEven(range * Random().Next())); }

}  // namespace

void PlayAreaObject_Bob::CreateCells() {
    Randomize();
    for (int16_t n = 1; n <= kFirstCells; ++n) {
        MakeNumberedCell(n);
        m_nCellsCreated = n;
    }
}

void PlayAreaObject_Bob::MakeNumberedCell(int16_t n) {
    const std::string type = IsGoodCell(n) ? "good" : "bad";
    const auto cell = std::make_shared<CellObject_Bobbler>(n);
    if (!LoadCell(*cell, type, fmt::format("cell{}", n), CellDataPath(CellDataFile(n)))) return;
    cell->xpos = RandomCoordinate(kGameWidth);
    cell->ypos = RandomCoordinate(kGameHeight);
    cell->Visible = true;
    cell->TurnOn();
}

// The flags are taken before each cell moves; the game ends only after the whole walk.
void PlayAreaObject_Bob::UpdateGameData() {
    if (m_bStopped) return;
    bool aliveBad = false;
    bool anyGood = false;
    for (const auto& cell : std::vector(m_cCells)) {
        if (cell->Visible && cell->ObjectType == "bad" && cell->CurrentState() == "default") aliveBad = true;
        if (cell->Visible && cell->ObjectType == "good") anyGood = true;
        static_cast<CellObject_Bobbler&>(*cell).Update();
    }
    if (!aliveBad) {
        EndGame(true);
    } else if (!anyGood) {
        EndGame(false);
    }
}

// Every visible cell under the pointer counts: one click may hit several bad cells and be several
// wrong clicks. The cells are those of the moment of the click; extra cells it brings wait for the
// next one.
void PlayAreaObject_Bob::ClickRule(int16_t x, int16_t y) {
    for (const auto& cell : std::vector(m_cCells)) {
        if (!cell->Visible || !cell->AreWeOnTheObject(x, y)) continue;
        if (cell->ObjectType == "bad" && cell->CurrentState() == "default") {
            Hit(*cell);
        } else if (!WrongClick(*cell)) {
            return;
        }
    }
}

void PlayAreaObject_Bob::Hit(GameObject& cell) {
    TurnBad(cell);
    AskForFireworks(cell);
    PlaySound(cell, "hit");
}

bool PlayAreaObject_Bob::WrongClick(GameObject& cell) {
    --m_nLives;
    PlaySound(cell, "owww");
    if (m_nLives == 0) {
        EndGame(false);
        return false;
    }
    if (m_nCellsCreated < kMoreCellsBelow) {
        for (int16_t n = m_nCellsCreated + 1; n <= m_nCellsCreated + 3; ++n) MakeNumberedCell(n);
        m_nCellsCreated = static_cast<int16_t>(m_nCellsCreated + 3);
    }
    return true;
}

}  // namespace tovrik
