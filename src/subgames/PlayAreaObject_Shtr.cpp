/*
 * Runs the shooter subgame. CreateCells reads the cell list and the formation file, draws a
 * formation, and loads one enemy per point, the ten shared shots and the player's shooter;
 * AssignCellRoles then gives each cell its goal and side according to its position in m_cCells.
 * Each tick, UpdateGameData walks a copy of the cell list: it counts down hit enemies, moves the
 * player, tests and moves shots, and lets enemies fire, stopping as soon as a game ends. ClickRule
 * and MoveRule turn the pointer into the player's shots and goal, with m_nReload spacing the shots
 * in ticks. Enemy, Shot and Player find cells by position and m_nEnemies, which counts only the
 * enemies whose LoadCell succeeded.
 */
#include "subgames/PlayAreaObject_Shtr.h"

#include "core/Diagnostics.h"
#include "core/Numbers.h"
#include "core/Random.h"
#include "core/Text.h"
#include "objects/PathMacros.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"
#include "shell/Randomize.h"
#include "subgames/CellObject_Shooter.h"
#include "subgames/CellObject_Shot.h"

#include <algorithm>
#include <fmt/format.h>

namespace tovrik {
namespace {

// ReadFormations reads this file afresh at every switch-on.
constexpr std::string_view kFormationFile = "\\info\\shooterdata.txt";
// The x goal the player's shooter gets at each switch-on; its y is kShooterY.
constexpr int16_t kShooterStartX = 400;

// A blank-free piece of the formation text, with the line it starts on, so reports can name
// source:line.
struct Piece {
    std::string_view text;
    int nLine;
};

// Splits the text at spaces, tabs, CR and LF and drops the empty pieces between runs of blanks.
// The line count goes up only after each LF is passed, so a piece that ends at a line break keeps
// its own line. Example: "1 2\n*" gives ("1", 1), ("2", 1), ("*", 2).
std::vector<Piece> SplitPieces(std::string_view text) {
    std::vector<Piece> pieces;
    int line = 1;
    size_t start = 0;
    const auto flush = [&](size_t end) {
        if (end > start) pieces.push_back({text.substr(start, end - start), line});
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\r' && c != '\n' && c != '\t') continue;
        flush(i);
        start = i + 1;
        if (c == '\n') ++line;
    }
    // The last piece has no blank after it, so it is flushed here.
    flush(text.size());
    return pieces;
}

// A formation coordinate: a number that fits a 16-bit position.
std::optional<double> Coordinate(const Piece& piece, const std::string& sourceName) {
    std::string why;
    const std::optional<double> value = TextToNumber(piece.text, &why);
    // The number is returned as the double that was read; ToInt16 only decides whether it is
    // accepted, and why holds the reason for the report.
    if (value && ToInt16(*value, &why)) return value;
    diag::ReportAt(sourceName, piece.nLine,
                   fmt::format("'{}' is no formation coordinate ({}); the point is skipped", piece.text, why));
    return std::nullopt;
}

// Converts with ToInt16 and falls back to 0 when the conversion fails.
int16_t Nearest16(double value) { return ToInt16(value).value_or(0); }

}  // namespace

int32_t PlayAreaObject_Shtr::UpdateIntervalMs() const {
    // On hard the tick comes every 50 ms instead of 60, so reloads and hit counts pass faster.
    return Globals().g_nDifficulty == Difficulty::Hard ? 50 : 60;
}

// ---------------------------------------------------------------------------------------------------
// The formation file and the cell list

std::vector<Formation> PlayAreaObject_Shtr::ParseFormations(std::string_view text, const std::string& sourceName) {
    std::vector<Formation> formations;
    Formation current;
    std::vector<Piece> pieces = SplitPieces(text);
    // Everything after the last "*" is cut off before the loop. This also makes the last piece a
    // "*", so reading the y at pieces[++i] below never runs past the end. With no "*" at all,
    // closed is 0 and every piece is unclosed.
    const auto lastStar = std::find_if(pieces.rbegin(), pieces.rend(), [](const Piece& p) { return p.text == "*"; });
    const size_t closed = static_cast<size_t>(pieces.rend() - lastStar);
    // The first dropped piece is kept only for its line in the report at the end.
    const std::optional<Piece> unclosed = closed < pieces.size() ? std::optional(pieces[closed]) : std::nullopt;
    pieces.resize(closed);
    bool cutShort = false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].text == "*") {
            // The limit is checked when a formation is about to be closed, so the formation at
            // hand and all those after it are dropped. The function then returns without the
            // unclosed report.
            if (formations.size() == kMostFormations) {
                diag::ReportAt(sourceName, pieces[i].nLine,
                               fmt::format("more than {} formations; the rest are dropped", kMostFormations));
                return formations;
            }
            formations.push_back(std::move(current));
            current.clear();
            // A new formation starts with room for points again.
            cutShort = false;
            continue;
        }
        // A bad x is reported here, but its y is still consumed below, so the pairs stay aligned.
        const std::optional<double> x = Coordinate(pieces[i], sourceName);
        const Piece& yPiece = pieces[++i];
        if (yPiece.text == "*") {
            // The point lacks its y: it is skipped and the "*" still closes the formation.
            if (x) diag::ReportAt(sourceName, yPiece.nLine, "a point has no y before '*'; the point is skipped");
            // Stepping back lets the next pass handle the "*". Example: "1 2 3 *" keeps (1, 2),
            // reports the lone 3 and closes a one-point formation.
            --i;
            continue;
        }
        const std::optional<double> y = Coordinate(yPiece, sourceName);
        // cutShort drops the rest of an overfull formation silently; only the first point past the
        // limit is reported.
        if (!x || !y || cutShort) continue;
        if (current.size() == kMostFormationPoints) {
            // pieces[i - 1] is the x of the point, so the report names the line of that x.
            diag::ReportAt(sourceName, pieces[i - 1].nLine,
                           fmt::format("a formation holds more than {} points; the rest of it is dropped",
                                       kMostFormationPoints));
            cutShort = true;
            continue;
        }
        current.push_back({*x, *y});
    }
    if (unclosed) diag::ReportAt(sourceName, unclosed->nLine, "no '*' closes the last formation; its points are dropped");
    return formations;
}

void PlayAreaObject_Shtr::ReadFormations() {
    // Cleared first, so a missing file leaves no formations from an earlier switch-on.
    m_cFormations.clear();
    const std::unique_ptr<TextStream> file = OpenTextFile(kFormationFile, IOMode::ForReading, false);
    if (!file) return;
    std::string text;
    std::string line;
    while (file->TryReadLine(line)) text += line + "\n";
    m_cFormations = ParseFormations(text, file->SourceName());
}

// One data file path a line; blank lines (an author's spacing at the end) are no data files.
std::vector<std::string> PlayAreaObject_Shtr::ReadCellList() const {
    std::vector<std::string> paths;
    if (m_strCellListPath.empty()) return paths;
    const std::unique_ptr<TextStream> file = OpenTextFile(m_strCellListPath, IOMode::ForReading, false);
    if (!file) return paths;
    std::string line;
    while (file->TryReadLine(line)) {
        if (Trim(line).empty()) continue;
        // Each kept line is trimmed and expanded against m_strCurrentDirectory.
        paths.push_back(ExpandDirectoryMacro(m_strCurrentDirectory, Trim(line)));
    }
    // The first path is the player's, the last is the shots', and every path between is an enemy
    // kind. With fewer than three, the list is emptied, so CreateCells makes no cells.
    if (paths.size() < 3) {
        diag::ReportAt(file->SourceName(), file->Line(),
                       "the shooter needs three data files (the player's, the enemies', the shots'); it has no cells");
        paths.clear();
    }
    return paths;
}

// Every formation can be chosen; the first and the last half as often as the others.
void PlayAreaObject_Shtr::ChooseFormation() {
    const double count = static_cast<double>(m_cFormations.size());
    // The index is 1-based: RoundHalfEven(r * (count - 1) + 1). Example with 4 formations: r = 0.5
    // gives 2.5, which rounds to 2. With no formations, ChosenFormation returns null whatever this
    // gives.
    m_nFormation = static_cast<int16_t>(RoundHalfEven(Random().Next() * (count - 1) + 1));
}

const Formation* PlayAreaObject_Shtr::ChosenFormation() const {
    // Any index outside 1 to the number of formations gives null, including 0 before any choice.
    if (m_nFormation < 1 || static_cast<size_t>(m_nFormation) > m_cFormations.size()) return nullptr;
    return &m_cFormations[static_cast<size_t>(m_nFormation) - 1];
}

// ---------------------------------------------------------------------------------------------------
// Switch-on

void PlayAreaObject_Shtr::CreateCells() {
    // Reset before loading, so the count matches only the enemies this switch-on actually loads.
    m_nEnemies = 0;
    const std::vector<std::string> paths = ReadCellList();
    ReadFormations();
    // Reseeding comes after the files are read and before the formation and enemy-kind draws.
    Randomize();
    ChooseFormation();
    // Without a usable cell list, the formations are still read and chosen, but no cell is made.
    if (paths.empty()) return;
    const Formation* formation = ChosenFormation();
    // A missing formation gives no enemies, only the shots and the player.
    const size_t points = formation ? formation->size() : 0;
    const double enemyLines = static_cast<double>(paths.size()) - 3;
    for (size_t i = 1; i <= points; ++i) {
        const auto enemy = std::make_shared<CellObject_Shooter>();
        // For n paths, k = RoundHalfEven(r * (n - 3) + 2), so for a draw r between 0 and 1 it
        // falls between 2 and n - 1. Example with 5 paths: r = 0.6 gives 3.2, so k = 3, which
        // selects paths[2] with type "cell3" and the name "cell3" followed by i.
        const auto k = static_cast<size_t>(RoundHalfEven(Random().Next() * enemyLines + 2));
        const std::string type = fmt::format("cell{}", k);
        if (LoadCell(*enemy, type, fmt::format("{}{}", type, i), paths[k - 1])) ++m_nEnemies;
    }
    // Shots are loaded hidden from the last path. The player is loaded last, from the first path,
    // which puts it at the end of the list, where Player() looks.
    for (int16_t i = 1; i <= kShots; ++i) {
        const auto shot = std::make_shared<CellObject_Shot>();
        shot->Visible = false;
        LoadCell(*shot, "shot", fmt::format("shot{}", i), paths.back());
    }
    LoadCell(*std::make_shared<CellObject_Shooter>(), "cell1", "cell111", paths.front());
}

void PlayAreaObject_Shtr::AssignCellRoles() {
    const Formation* formation = ChosenFormation();
    for (size_t p = 1; p <= m_cCells.size(); ++p) {
        GameObject& cell = *m_cCells[p - 1];
        // Every cell is hidden before it gets its role.
        cell.Visible = false;
        // Only the last position can be the player, and Player() also gives null when the list
        // holds no more cells than enemies.
        if (CellObject_Shooter* player = p == m_cCells.size() ? Player() : nullptr) {
            m_nShooterY = kShooterY;
            player->TurnOn();
            player->SetGoal(kShooterStartX, kShooterY);
            player->SetGoodCell(true);
        } else if (CellObject_Shot* shot = Shot(p)) {
            shot->TurnOn();
            // A shot's goal stays at (0, 0) until LaunchShot sets the place it was fired from.
            shot->SetGoal(0, 0);
            shot->SetGoodCell(true);
        } else if (CellObject_Shooter* enemy = Enemy(p)) {
            enemy->TurnOn();
            // Enemy p takes point p of the formation; an enemy without a point goes to (0, 0).
            const CoordObject point = formation && p <= formation->size() ? (*formation)[p - 1] : CoordObject{};
            enemy->SetGoal(Nearest16(point.X), Nearest16(point.Y));
            enemy->SetGoodCell(false);
        } else {
            // Cells in no role's range are only turned on.
            cell.TurnOn();
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The cells by their positions (1-based)

CellObject_Shooter* PlayAreaObject_Shtr::Enemy(size_t position) const {
    if (position < 1 || position > static_cast<size_t>(m_nEnemies) || position > m_cCells.size()) return nullptr;
    // Positions are 1-based. The cast gives null when the cell at that place is of another class.
    return dynamic_cast<CellObject_Shooter*>(m_cCells[position - 1].get());
}

CellObject_Shot* PlayAreaObject_Shtr::Shot(size_t position) const {
    const size_t first = static_cast<size_t>(m_nEnemies) + 1;
    // Example with 4 enemies and 15 cells: shots are positions 5 to 14. Position 15 is never a
    // shot, so the player's place is not taken.
    if (position < first || position >= first + kShots || position >= m_cCells.size()) return nullptr;
    return dynamic_cast<CellObject_Shot*>(m_cCells[position - 1].get());
}

CellObject_Shooter* PlayAreaObject_Shtr::Player() const {
    if (m_cCells.empty()) return nullptr;
    auto* player = dynamic_cast<CellObject_Shooter*>(m_cCells.back().get());
    // The size check keeps the last cell from counting as the player when every cell is an enemy.
    return player && static_cast<int16_t>(m_cCells.size()) > m_nEnemies ? player : nullptr;
}

CellObject_Shot* PlayAreaObject_Shtr::FreeShot() const {
    for (size_t p = static_cast<size_t>(m_nEnemies) + 1; p <= static_cast<size_t>(m_nEnemies) + kShots; ++p) {
        CellObject_Shot* shot = Shot(p);
        // A hidden shot is free; the first one in position order is reused.
        if (shot && !shot->Visible) return shot;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------
// The tick

void PlayAreaObject_Shtr::UpdateGameData() {
    // A stopped play area does nothing, not even count down its reload.
    if (m_bStopped) return;
    // Once a tick, the reload counts toward 0; ClickRule may fire again only when it gets there.
    if (m_nReload > 0) --m_nReload;
    // GamesEnded is sampled here so the loop can tell when a cell's step ended the game.
    const uint32_t endsBefore = GamesEnded();
    bool allGone = true;
    // The loop walks a copy of the shared pointers. This keeps every cell alive and the positions
    // fixed, even if m_cCells changes during the tick.
    const std::vector<std::shared_ptr<GameObject>> cells = m_cCells;
    for (size_t p = 1; p <= cells.size(); ++p) {
        GameObject& cell = *cells[p - 1];
        auto* shooter = dynamic_cast<CellObject_Shooter*>(&cell);
        // A hit shooter is hidden once its count passes the limit. This comes before the enemy
        // branch, so an enemy hidden now no longer keeps the game going.
        if (shooter && shooter->m_nExpiredTicks > 0 && shooter->CountHitTick()) cell.Visible = false;
        if (CellObject_Shooter* player = p == cells.size() ? Player() : nullptr) {
            player->Update(p);
        } else if (CellObject_Shot* shot = Shot(p)) {
            // A false result means the player's lives ran out; the tick stops before the shot
            // moves.
            if (shot->Visible && !TestShot(*shot)) return;
            shot->Update();
        } else if (CellObject_Shooter* enemy = Enemy(p); enemy && enemy->Visible) {
            // When Update returns true, the enemy fires from where it is now.
            if (enemy->Update(p)) EnemyFire(enemy->xpos, enemy->ypos);
            allGone = false;
        }
        // A game end during this cell's step ends the tick, so no later cell moves after it.
        if (GamesEnded() != endsBefore) return;
    }
    // Winning needs a whole tick with no visible enemy; with no enemies at all, the first tick
    // wins.
    if (allGone) EndGame(true);
}

bool PlayAreaObject_Shtr::TestShot(CellObject_Shot& shot) {
    // A player's shot never ends the game, so this branch always gives true.
    if (shot.IsGoodCell()) {
        TestPlayersShot(shot);
        return true;
    }
    // An enemy shot that is already being destroyed is not tested again, so it costs at most one
    // life.
    return shot.GettingDestroyed() || TestEnemysShot(shot);
}

// The two top corners of the shot; a shot goes on hitting while it is being destroyed, but an enemy
// already dying is not hurt again.
void PlayAreaObject_Shtr::TestPlayersShot(CellObject_Shot& shot) {
    const int16_t left = shot.xpos;
    const auto right = static_cast<int16_t>(shot.xpos + shot.width);
    // Every enemy is checked, so one shot can hit several at once.
    for (size_t p = 1; p <= static_cast<size_t>(m_nEnemies); ++p) {
        CellObject_Shooter* enemy = Enemy(p);
        if (!enemy || !enemy->Visible) continue;
        if (!enemy->AreWeOnTheObject(left, shot.ypos) && !enemy->AreWeOnTheObject(right, shot.ypos)) continue;
        // Only an enemy not yet hit is hurt; a dying enemy still stops the shot.
        if (enemy->m_nExpiredTicks == 0) HitEnemy(*enemy);
        shot.SetGettingDestroyed(true);
    }
}

void PlayAreaObject_Shtr::HitEnemy(CellObject_Shooter& enemy) {
    PlaySound(enemy, "hit");
    AskForFireworks(enemy);
    TurnBad(enemy);
    // Starting the count at 1 lets UpdateGameData carry it on. With kHitCellTicks at 45, the enemy
    // is hidden at the tick the count reaches 46.
    enemy.m_nExpiredTicks = 1;
}

// The two bottom corners of the shot against the player's shooter; false when the lives ran out.
bool PlayAreaObject_Shtr::TestEnemysShot(CellObject_Shot& shot) {
    CellObject_Shooter* player = Player();
    // Without a player nothing can be hit, and the game goes on.
    if (!player) return true;
    const auto bottom = static_cast<int16_t>(shot.ypos + shot.height);
    const auto right = static_cast<int16_t>(shot.xpos + shot.width);
    if (!player->AreWeOnTheObject(shot.xpos, bottom) && !player->AreWeOnTheObject(right, bottom)) return true;
    PlaySound(*player, "hit");
    // Example: with 2 lives, the first hit leaves 1 and destroys the shot, and the second ends the
    // game as lost.
    --m_nLives;
    if (m_nLives <= 0) {
        EndGame(false);
        // The shot is left as it is; the caller stops the tick on false.
        return false;
    }
    shot.SetGettingDestroyed(true);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Firing and following the pointer

// A shot is fired where it is first seen: it is tested before its first step, and where it last
// flew (on an enemy, or on the player's shooter) it would hit at once without having got there.
void PlayAreaObject_Shtr::LaunchShot(CellObject_Shot& shot, int16_t x, int16_t y) {
    shot.Visible = true;
    shot.SetGoal(x, y);
    shot.xpos = x;
    shot.ypos = y;
    shot.Reset();
}

void PlayAreaObject_Shtr::EnemyFire(int16_t x, int16_t y) {
    CellObject_Shot* shot = FreeShot();
    // With all ten shots in flight, the enemy does not fire.
    if (!shot) return;
    LaunchShot(*shot, x, y);
    shot->ProcessState("bad");
    shot->SetGoodCell(false);
}

void PlayAreaObject_Shtr::ClickRule(int16_t x, int16_t) {
    // Clicks while reloading are ignored, not queued.
    if (m_nReload != 0) return;
    CellObject_Shooter* player = Player();
    CellObject_Shot* shot = FreeShot();
    if (!player || !shot) return;
    // kReloadTicks is 5 and UpdateGameData takes one off per tick, so the next shot can go five
    // ticks later at the earliest.
    m_nReload = kReloadTicks;
    PlaySound(*player, "fire");
    // The shot starts at the pointer's x on the shooter's row, not at the shooter's own position.
    LaunchShot(*shot, x, m_nShooterY);
    shot->SetGoodCell(true);
}

void PlayAreaObject_Shtr::MoveRule(int16_t x, int16_t) {
    // The pointer's y is ignored; the shooter moves only along its row.
    if (CellObject_Shooter* player = Player()) player->SetGoal(x, m_nShooterY);
}

}  // namespace tovrik
