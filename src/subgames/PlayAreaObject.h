// The play area: the field of a small arcade game inside a subgame screen.
//
// At switch-on a play area builds its moving pieces, the cells, as children of its own object; an
// update timer then moves them and applies the game's rules, pointer actions become hits, and at the
// end the play area tells its parent "subgame_won" or "subgame_lost". This class holds what the
// games share: loading with the play-area data file, switch-on, the update timer, the message
// vocabulary, pointer input, the end of a game, the making of cells, the effects of a hit and
// switch-off. Each game (a PlayAreaKind) adds its cells, its tick and its click and move rules.
//
// Cells are kept in m_cCells (what the rules move and hit-test) and as unkeyed children of the play
// area's own object (what is drawn and gets pointer actions); their parent is the play area.
#pragma once

#include "objects/GameObject.h"
#include "platform/TimerService.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

class PlayAreaObject : public GameObject {
public:
    ~PlayAreaObject() override;

    // --- Fields shared by the games ---------------------------------------------------------------
    std::vector<std::shared_ptr<GameObject>> m_cCells;
    // Objects given to AddChildObject (from a children file): kept, never used.
    std::vector<std::shared_ptr<GameObject>> m_cAddedChildren;
    // Cells an "acceptedcell" took out of the game (only games that let cells leave).
    std::vector<std::shared_ptr<GameObject>> m_cAcceptedCells;
    // Set by "select" messages; put in front of pointer actions.
    std::string m_strSelection;
    // The game is not running: ticks and pointer input do nothing.
    bool m_bStopped = false;
    int16_t m_nLives = 0;
    // Decimal text of the update timer's id; "0" when there is none.
    std::string m_strTimerID = "0";
    // Line 4 of the play-area data file (a game path); only a game with a cell list reads it.
    std::string m_strCellListPath;

    int16_t GameUpdateTimerID() const;
    void SetGameUpdateTimerID(int16_t id);

    // --- The object's operations with the play area's own behaviour ---------------------------------
    void LoadObject(ObjectHeader& header, std::weak_ptr<ObjectParent> parent) override;
    void TurnOn() override;
    void TurnOff() override;
    void HandleMessage(std::string_view message, GameObject* child) override;
    void UpdateGameObject(int16_t x, int16_t y, std::string_view action) override;
    void AddChildObject(std::shared_ptr<GameObject> newObject) override;
    std::string ProcessState(std::string_view state) override;
    void Release(bool finalRelease) override;

    // The same two with the caller's text changed as the play area changes it: a "select" leaves the
    // new selection in message, a pointer action gets the selection in front of it.
    void HandleMessageText(std::string& message, GameObject* child);
    void UpdateGameObjectText(int16_t x, int16_t y, std::string& action);

    // One tick of the game; the update timer calls it.
    virtual void UpdateGameData() = 0;
    // Ends the game: the lists are emptied and the parent hears "subgame_won" or "subgame_lost".
    void EndGame(bool Won);

    // A table that picks the data file of cell number n: the first row whose divisor divides n; the
    // last row takes the rest.
    struct DataFileByDivisor {
        int16_t nDivisor;
        std::string_view file;
    };
    static std::string_view DataFileFor(std::span<const DataFileByDivisor> rows, int16_t n);

protected:
    PlayAreaObject() = default;

    // --- What each game adds -----------------------------------------------------------------------
    virtual int32_t UpdateIntervalMs() const = 0;
    // The kind's current-instance slot and update-timer callback (PlayAreaKind gives both).
    virtual std::weak_ptr<PlayAreaObject>& CurrentInstanceSlot() const = 0;
    virtual platform::TimerCallback UpdateTimerProc() const = 0;
    // Switch-on, step 1: lives of a game that gives new lives to every game.
    virtual void ResetLives() {}
    virtual void CreateCells() = 0;
    // Switch-on, step 6: cells that get their roles once made.
    virtual void AssignCellRoles() {}
    // Switch-on, step 8, and "startgame": the game's own state.
    virtual void ResetGameState() {}
    virtual void ClickRule(int16_t x, int16_t y) { (void)x, (void)y; }
    virtual void MoveRule(int16_t x, int16_t y) { (void)x, (void)y; }
    // A game that stops itself at its end (and so does not show "Play1" again).
    virtual bool StopsItselfAtEnd() const { return false; }
    // A game whose accepted cells leave m_cCells.
    virtual bool TakesAcceptedCellsOut() const { return false; }
    // A game that answers "replaygame" and "restartgame".
    virtual bool AnswersReplay() const { return false; }
    virtual void ReplayRequest() {}
    virtual void RestartGame() {}

    // The effects of a hit, which each game runs in the order its rules give: the cell takes its state
    // "bad", the flower fireworks are asked for at an object, an object plays one of its sounds.
    static void TurnBad(GameObject& cell) { cell.ProcessState("bad"); }
    static void AskForFireworks(GameObject& at) { at.HandleMessage("specialeffect_flowerfireworks", nullptr); }
    static void PlaySound(GameObject& object, std::string_view sound);

    // The cell creation pattern for a new cell: loaded from dataFile (a game path) with this play
    // area as its parent, appended to m_cCells (unless listed is false) and to the children.
    // Position, visibility and switching on are the caller's. False when the cell's data is bad
    // (reported).
    bool LoadCell(GameObject& cell, const std::string& type, const std::string& name, const std::string& dataFile,
                  bool listed = true);
    // "\info\" & the parent's name & "\" & fileName: where the games keep their cells' data files.
    std::string CellDataPath(std::string_view fileName) const;

    // Counts the ends of games, so a rule can tell that the game ended under it and skip the rest.
    uint32_t GamesEnded() const { return m_nGamesEnded; }

private:
    friend struct PlayAreaMessageRows;

    void ReadPlayAreaData(const std::string& dataFileName);
    // Drops the cells of an earlier switch-on, so a game left without an end starts afresh.
    void ClearCells();
    void StartUpdateTimer();
    void StopUpdateTimer();
    void ShowStartControl();

    void StartGame();
    void StopGame();
    void Select(std::string& message);
    void AcceptCell();

    uint32_t m_nGamesEnded = 0;
};

}  // namespace tovrik
