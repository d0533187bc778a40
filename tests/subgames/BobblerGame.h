// A tiny subgame screen for the play-area tests: the subgame "bob" holding a bobbler play area
// "bobbler" and its start control "Play1", under a parent that records what reaches the top. Every
// cell is a 40 x 40 square; good and bad cells differ only by type.
#pragma once

#include "EngineFixture.h"
#include "objects/ObjectFactory.h"
#include "objects/ObjectParent.h"
#include "subgames/CellObject_Bobbler.h"
#include "subgames/PlayAreaObject_Bob.h"
#include "subgames/SubgameKinds.h"

#include <fmt/format.h>

namespace tovrik::testing {

class RecordingTop final : public ObjectParent {
public:
    void HandleMessage(std::string_view message, GameObject*) override { messages.emplace_back(message); }
    bool IsGameLogicLayer() const override { return true; }
    std::string ParentName() const override { return ""; }
    std::vector<std::string> messages;
};

class BobblerGame : public EngineFixture {
protected:
    BobblerGame() {
        RegisterSubgameKinds();
        WriteGame();
    }

    void WriteFile(const std::string& path, std::initializer_list<std::string_view> lines) {
        std::string text;
        for (std::string_view line : lines) text += fmt::format("{}\r\n", line);
        game.Write(path, text);
    }

    void WriteGame() {
        WriteFile("Info/bob/bob.txt", {"subgame", "bob", "0", "0", "0", "0", "<CurrentDirectory>\\bobdata.txt",
                                       "<CurrentDirectory>\\bobchildren.txt", ""});
        WriteFile("Info/bob/bobdata.txt", {"\\Info\\bob\\defaultstates.txt", "nothing", "nothing", "nothing", "-"});
        WriteFile("Info/bob/defaultstates.txt", {"default", "nothing", "nothing", "nothing", "0", "0", "playing",
                                                 "nothing", "nothing", "nothing", "0", "0"});
        WriteFile("Info/bob/bobchildren.txt", {"\\Info\\bob\\area.txt", "\\Info\\bob\\play1.txt visible_off"});
        WriteFile("Info/bob/area.txt", {"playareabobbler", "bobbler", "0", "0", "0", "0",
                                        "<CurrentDirectory>\\areadata.txt", "nothing", "visible_off"});
        WriteFile("Info/bob/areadata.txt", {"\\Info\\bob\\defaultstates.txt", "nothing", "nothing", "nothing", "-",
                                            "<CurrentDirectory>\\playarea.txt"});
        WriteFile("Info/bob/playarea.txt", {"bobbler", "75", "1", "<CurrentDirectory>\\cells.txt", "-", "-"});
        WriteFile("Info/bob/play1.txt", {"button", "Play1", "0", "0", "0", "0", "\\Info\\bob\\bobdata.txt", "nothing", ""});
        for (const char* file : {"gooddata.txt", "cell1data.txt", "cell2data.txt", "cell3data.txt", "cell4data.txt",
                                 "cell5data.txt", "cell6data.txt"}) {
            WriteFile(fmt::format("Info/bob/{}", file), {"\\Info\\cells\\states.txt", "\\Info\\cells\\animation.txt",
                                                          "\\Info\\cells\\sounds.txt", "nothing", "-"});
        }
        WriteFile("Info/cells/states.txt", {"default", "nothing", "still", "nothing", "0", "0", "bad", "nothing",
                                            "still", "nothing", "0", "0"});
        WriteFile("Info/cells/animation.txt", {"\\Info\\cells\\cell.bmp", "\\Info\\cells\\frames.txt", "still", "100",
                                               "nonloop", "nothing", "cell", "statedone"});
        WriteFile("Info/cells/frames.txt", {"cell", "nothing", "stable", "stable", "0", "0", "40", "40", "-"});
        WriteFile("Info/cells/sounds.txt", {"hit", "\\Info\\cells\\hit.wav", "nonloop", "-", "owww",
                                            "\\Info\\cells\\owww.wav", "nonloop", "-"});
        WriteSquarePicture("Info/cells/cell.bmp", 40);
    }

    // A 24-bit bitmap of one colour that is not the transparent one.
    void WriteSquarePicture(const std::string& path, int side) {
        const int rowBytes = (side * 3 + 3) / 4 * 4;
        const int dataBytes = rowBytes * side;
        std::string bmp = "BM";
        const auto put = [&](uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i) bmp += static_cast<char>((value >> (8 * i)) & 0xff);
        };
        put(54 + dataBytes, 4), put(0, 4), put(54, 4);
        put(40, 4), put(side, 4), put(side, 4), put(1, 2), put(24, 2), put(0, 4), put(dataBytes, 4);
        put(2835, 4), put(2835, 4), put(0, 4), put(0, 4);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) put(0x30a050, 3);
            for (int pad = side * 3; pad < rowBytes; ++pad) bmp += '\0';
        }
        game.Write(path, bmp);
    }

    // Builds the subgame screen, switches it on and returns its play area.
    PlayAreaObject_Bob& SwitchOn() {
        screen = CreateObjectFromHeader("\\Info\\bob\\bob.txt", top);
        if (!screen) throw std::runtime_error("the subgame screen did not load");
        screen->TurnOn();
        return Area();
    }
    PlayAreaObject_Bob& Area() { return dynamic_cast<PlayAreaObject_Bob&>(**screen->Children.Find("bobbler")); }
    GameObject& Play1() { return **screen->Children.Find("Play1"); }

    void Send(const std::string& message) {
        Area().HandleMessage(message, nullptr);
    }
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

    std::shared_ptr<RecordingTop> top = std::make_shared<RecordingTop>();
    std::shared_ptr<GameObject> screen;
};

}  // namespace tovrik::testing
