// A tiny subgame screen for the blinker tests: the subgame "bkr" holding a blinker play area
// "blinker", its start control "Play1" and its "replay" control, under a parent that records what
// reaches the top. Bricks are 40 x 40, the ball 40 x 40 and the paddle 100 x 20, all solid.
#pragma once

#include "BobblerGame.h"
#include "subgames/CellObject_BBall.h"
#include "subgames/CellObject_Blinker.h"
#include "subgames/PlayAreaObject_Bkr.h"

namespace tovrik::testing {

class BlinkerGame : public BobblerGame {
protected:
    BlinkerGame() { WriteBlinker(); }

    void WriteBlinker() {
        WriteFile("Info/bkr/bkr.txt", {"subgame", "bkr", "0", "0", "0", "0", "\\Info\\bob\\bobdata.txt",
                                       "<CurrentDirectory>\\bkrchildren.txt", ""});
        WriteFile("Info/bkr/bkrchildren.txt", {"\\Info\\bkr\\area.txt", "\\Info\\bkr\\play1.txt visible_off",
                                               "\\Info\\bkr\\replay.txt visible_off"});
        WriteFile("Info/bkr/area.txt", {"playareablinker", "blinker", "0", "0", "0", "0",
                                        "<CurrentDirectory>\\areadata.txt", "nothing", ""});
        WriteFile("Info/bkr/areadata.txt", {"\\Info\\bob\\defaultstates.txt", "nothing", "nothing", "nothing", "-",
                                            "nothing"});
        WriteFile("Info/bkr/play1.txt", {"button", "Play1", "0", "0", "0", "0", "\\Info\\bob\\bobdata.txt", "nothing", ""});
        WriteFile("Info/bkr/replay.txt", {"button", "replay", "0", "0", "0", "0", "\\Info\\bob\\bobdata.txt", "nothing", ""});
        for (const char* file : {"cell1data.txt", "cell2data.txt", "cell3data.txt", "cell4data.txt", "cell5data.txt"}) {
            WritePiece(file, "brick");
        }
        WritePiece("balldata.txt", "ball");
        WritePiece("paddledata.txt", "paddle");
        WriteFile("Info/bkrpieces/frames.txt", {"brick", "nothing", "stable", "stable", "0", "0", "40", "40", "-",
                                                "ball", "nothing", "stable", "stable", "0", "0", "40", "40", "-",
                                                "paddle", "nothing", "stable", "stable", "0", "0", "100", "20", "-"});
        WriteFile("Info/bkrpieces/sounds.txt", {"bounce", "\\Info\\cells\\bounce.wav", "nonloop", "-", "hit",
                                                "\\Info\\cells\\hit.wav", "nonloop", "-"});
        WriteSquarePicture("Info/bkrpieces/pieces.bmp", 100);
    }

    // A piece's data file in the subgame's folder, showing one frame in its states default and bad.
    void WritePiece(const std::string& dataFile, const std::string& frame) {
        WriteFile("Info/bkr/" + dataFile, {"\\Info\\cells\\states.txt", "\\Info\\bkrpieces\\" + frame + ".txt",
                                           "\\Info\\bkrpieces\\sounds.txt", "nothing", "-"});
        WriteFile("Info/bkrpieces/" + frame + ".txt", {"\\Info\\bkrpieces\\pieces.bmp", "\\Info\\bkrpieces\\frames.txt",
                                                       "still", "100", "nonloop", "nothing", frame, "statedone"});
    }

    PlayAreaObject_Bkr& SwitchOnBlinker() {
        screen = CreateObjectFromHeader("\\Info\\bkr\\bkr.txt", top);
        if (!screen) throw std::runtime_error("the blinker screen did not load");
        screen->TurnOn();
        return Blinker();
    }
    PlayAreaObject_Bkr& Blinker() { return dynamic_cast<PlayAreaObject_Bkr&>(**screen->Children.Find("blinker")); }
    CellObject_BBall& Ball() { return *Blinker().m_ptrBall; }
    CellObject_Blinker& Paddle() { return *Blinker().m_ptrPaddle; }
    GameObject& Replay() { return **screen->Children.Find("replay"); }
    CellObject_Blinker& Brick(int i) {
        for (const auto& cell : Blinker().m_cCells) {
            if (cell->ObjectName == fmt::format("cell{}", i)) return dynamic_cast<CellObject_Blinker&>(*cell);
        }
        throw std::runtime_error("no such brick");
    }

    void SendBlinker(const std::string& message) {
        Blinker().HandleMessage(message, nullptr);
    }
    void TickBlinker() { Blinker().UpdateGameData(); }
};

}  // namespace tovrik::testing
