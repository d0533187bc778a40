// A tiny bobbler screen for the bobbler and play-area tests: the subgame "bob" holding a bobbler play
// area "bobbler" (hidden until started) and its start control "Play1". Every cell is a 40 x 40 square;
// good and bad cells differ only by type.
#pragma once

#include "SubgameFixture.h"
#include "subgames/CellObject_Bobbler.h"
#include "subgames/PlayAreaObject_Bob.h"

namespace tovrik::testing {

class BobblerGame : public SubgameFixture {
protected:
    BobblerGame() { WriteGame(); }

    void WriteGame() {
        WriteSubgameScreen("bob", "playareabobbler", "bobbler", "visible_off", true, {"\\Info\\subgame\\play1.txt"});
        WriteFile("Info/bob/playarea.txt", {"bobbler", "75", "1", "<CurrentDirectory>\\cells.txt", "-", "-"});
        for (const char* file : {"gooddata.txt", "cell1data.txt", "cell2data.txt", "cell3data.txt", "cell4data.txt",
                                 "cell5data.txt", "cell6data.txt"}) {
            WriteFile(fmt::format("Info/bob/{}", file), {"\\Info\\cells\\states.txt", "\\Info\\cells\\animation.txt",
                                                          "\\Info\\cells\\sounds.txt", "nothing", "-"});
        }
        WriteFile("Info/cells/sounds.txt", {"hit", "\\Info\\cells\\hit.wav", "nonloop", "-", "owww",
                                            "\\Info\\cells\\owww.wav", "nonloop", "-"});
    }

    PlayAreaObject_Bob& SwitchOn() { return SwitchOnSubgame<PlayAreaObject_Bob>("bob", "bobbler"); }
    PlayAreaObject_Bob& Area() { return PlayArea<PlayAreaObject_Bob>("bobbler"); }

    void Send(const std::string& message) { Area().HandleMessage(message, nullptr); }
    void Click(int16_t x, int16_t y) { Area().UpdateGameObject(x, y, "handmouseclick"); }
    void Tick() { Area().UpdateGameData(); }

    std::shared_ptr<GameObject> Cell(const std::string& name) {
        for (const auto& cell : Area().m_cCells) {
            if (cell->ObjectName == name) return cell;
        }
        return nullptr;
    }
    // Every cell to a far corner, out of the way of clicks at the top left.
    void ParkCells() {
        for (const auto& cell : Area().m_cCells) cell->xpos = 700, cell->ypos = 500;
    }
    // Puts the cell at (x, y) for a click at (x + 20, y + 20).
    void Place(const std::string& name, int16_t x, int16_t y) {
        const auto cell = Cell(name);
        cell->xpos = x;
        cell->ypos = y;
    }
};

}  // namespace tovrik::testing
