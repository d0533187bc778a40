// The bobbler: good and bad cells drift across the field and the player clicks the bad ones.
//
// A bad cell clicked in its state "default" is hit: it turns "bad", asks for the flower fireworks and
// plays "hit". Any other click on a cell is a wrong click: a life less, an "owww", and while fewer
// than 40 cells have been made three more bad cells. The game is won at the first tick that finds no
// bad cell alive, and lost when no good cell is left among bad ones or the lives run out. The lives
// belong to the play area, not to a game: five when it is made, never given back.
#pragma once

#include "subgames/PlayAreaKind.h"

namespace tovrik {

class CellObject_Bobbler;

class PlayAreaObject_Bob final : public PlayAreaKind<PlayAreaObject_Bob> {
public:
    static constexpr int16_t kFirstCells = 30;
    static constexpr int16_t kMoreCellsBelow = 40;

    PlayAreaObject_Bob() { m_nLives = 5; }

    void UpdateGameData() override;

    int16_t m_nCellsCreated = 0;

protected:
    int32_t UpdateIntervalMs() const override { return 75; }
    void CreateCells() override;
    void ClickRule(int16_t x, int16_t y) override;

private:
    // Makes cell number n of the cell set at a random place, visible and on.
    void MakeNumberedCell(int16_t n);
    void Hit(GameObject& cell);
    // Returns whether the click goes on (the lives did not run out).
    bool WrongClick(GameObject& cell);
};

}  // namespace tovrik
