// A tiny blinker screen for the blinker tests: the subgame "bkr" holding a blinker play area
// "blinker", its start control "Play1" and its "replay" control. Bricks are 40 x 40, the ball 40 x 40
// and the paddle 100 x 20, all solid.
#pragma once

#include "SubgameFixture.h"
#include "subgames/CellObject_BBall.h"
#include "subgames/CellObject_Blinker.h"
#include "subgames/PlayAreaObject_Bkr.h"

namespace tovrik::testing {

// Fixture that writes every data file the blinker subgame reads, then gives the tests named
// handles into the switched-on play area: ball, paddle, bricks and the replay control.
class BlinkerGame : public SubgameFixture {
protected:
    // The files are written in the constructor, so they exist before any test body switches the
    // subgame on.
    BlinkerGame() { WriteBlinker(); }

    void WriteBlinker() {
        // The subgame "bkr" is built from type "playareablinker" with its area "blinker", and two
        // control files: the shared start control and the subgame's own replay control.
        WriteSubgameScreen("bkr", "playareablinker", "blinker", "", false,
                           {"\\Info\\subgame\\play1.txt", "\\Info\\bkr\\replay.txt"});
        WriteFile("Info/bkr/replay.txt",
                  {"button", "replay", "0", "0", "0", "0", "\\Info\\subgame\\screendata.txt", "nothing", ""});
        // All five brick data files show the one frame "brick", so bricks differ only in which
        // data file they load, not in looks or size.
        for (const char* file : {"cell1data.txt", "cell2data.txt", "cell3data.txt", "cell4data.txt", "cell5data.txt"}) {
            WritePiece(file, "brick");
        }
        WritePiece("balldata.txt", "ball");
        WritePiece("paddledata.txt", "paddle");
        // Three frame blocks, each closed by "-", named to match the frame files WritePiece
        // writes: brick, ball and paddle.
        WriteFile("Info/bkrpieces/frames.txt", {"brick", "nothing", "stable", "stable", "0", "0", "40", "40", "-",
                                                "ball", "nothing", "stable", "stable", "0", "0", "40", "40", "-",
                                                "paddle", "nothing", "stable", "stable", "0", "0", "100", "20", "-"});
        WriteFile("Info/bkrpieces/sounds.txt", {"bounce", "\\Info\\cells\\bounce.wav", "nonloop", "-", "hit",
                                                "\\Info\\cells\\hit.wav", "nonloop", "-"});
        WriteSquarePicture("Info/bkrpieces/pieces.bmp", 100);
    }

    // A piece's data file in the subgame's folder, showing one frame in its states default and bad.
    void WritePiece(const std::string& dataFile, const std::string& frame) {
        // The data file points to the frame's own file, and that file points to the shared bitmap
        // and to frames.txt. Writing "brick" five times rewrites the same frame file with the same
        // lines.
        WriteFile("Info/bkr/" + dataFile, {"\\Info\\cells\\states.txt", "\\Info\\bkrpieces\\" + frame + ".txt",
                                           "\\Info\\bkrpieces\\sounds.txt", "nothing", "-"});
        WriteFile("Info/bkrpieces/" + frame + ".txt", {"\\Info\\bkrpieces\\pieces.bmp", "\\Info\\bkrpieces\\frames.txt",
                                                       "still", "100", "nonloop", "nothing", frame, "statedone"});
    }

    PlayAreaObject_Bkr& SwitchOnBlinker() { return SwitchOnSubgame<PlayAreaObject_Bkr>("bkr", "blinker"); }
    PlayAreaObject_Bkr& Blinker() { return PlayArea<PlayAreaObject_Bkr>("blinker"); }
    // Both pointers come from the play area, so Ball and Paddle hold only after SwitchOnBlinker
    // has built them.
    CellObject_BBall& Ball() { return *Blinker().m_ptrBall; }
    CellObject_Blinker& Paddle() { return *Blinker().m_ptrPaddle; }
    GameObject& Replay() { return Control("replay"); }
    // Looks a brick up by its name "cell{i}". Once the game has ended and m_cCells is emptied,
    // every index throws.
    CellObject_Blinker& Brick(int i) {
        for (const auto& cell : Blinker().m_cCells) {
            if (cell->ObjectName == fmt::format("cell{}", i)) return dynamic_cast<CellObject_Blinker&>(*cell);
        }
        throw std::runtime_error("no such brick");
    }

    void SendBlinker(const std::string& message) { Blinker().HandleMessage(message, nullptr); }
    // Runs one game update directly, without waiting for the update timer.
    void TickBlinker() { Blinker().UpdateGameData(); }
};

}  // namespace tovrik::testing
