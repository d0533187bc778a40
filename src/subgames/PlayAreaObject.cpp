/*
 * Runs a play area. The object loads its play-area data, rebuilds its cells and starts its update
 * timer at each switch-on, and then takes its kind's current-instance slot. Messages go through
 * the row table before the object's own rows. Pointer input reaches the children relative to the
 * area's corner, and then the kind's click or move rule. A game's end clears the cells and
 * children and tells the parent whether it was won.
 */
#include "subgames/PlayAreaObject.h"

#include "core/DataError.h"
#include "core/Diagnostics.h"
#include "core/MessageTable.h"
#include "core/Numbers.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "platform/Platform.h"
#include "shell/GameFiles.h"

#include <algorithm>

namespace tovrik {
namespace {

// Matches "nothing" in any letter case.
bool IsNothing(std::string_view text) { return EqualsNoCase(text, "nothing"); }

// The selection up to its first "-": the name of the cell it selects.
std::string SelectionHead(const std::string& selection) { return SF_splitLeft(selection, "-"); }

// A message as the play area's rows see it; a "select" changes the caller's text.
struct PlayAreaMessage {
    // Both members are references, so a PlayAreaMessage must not outlive the object or the text it
    // was built on.
    PlayAreaObject& self;
    std::string& text;
};

}  // namespace

// The play area's rows; a friend of PlayAreaObject.
struct PlayAreaMessageRows {
    static void Start(PlayAreaMessage& m) { m.self.StartGame(); }
    static void Stop(PlayAreaMessage& m) { m.self.StopGame(); }
    static void Replay(PlayAreaMessage& m) { m.self.ReplayRequest(); }
    static void Restart(PlayAreaMessage& m) { m.self.RestartGame(); }
    // The select row rewrites the caller's text through the reference.
    static void Select(PlayAreaMessage& m) { m.self.Select(m.text); }
    static void Accept(PlayAreaMessage& m) { m.self.AcceptCell(); }
    static bool AnswersReplay(const PlayAreaMessage& m) { return m.self.AnswersReplay(); }
};

namespace {

using Row = MessageRow<PlayAreaMessage>;
using Rows = PlayAreaMessageRows;

// Tested in order; whatever no row takes goes to the object's own rows. "restartgame" holds
// "startgame" but is not equal to it: a game without the replay rows passes it on unchanged.
constexpr Row kPlayAreaRows[] = {
    {1, MessageTest::Equals, "startgame", Rows::Start},
    {2, MessageTest::Contains, "stopgame", Rows::Stop},
    {3, MessageTest::Contains, "replaygame", Rows::Replay, {}, Rows::AnswersReplay},
    {4, MessageTest::Contains, "restartgame", Rows::Restart, {}, Rows::AnswersReplay},
    {5, MessageTest::Contains, "select", Rows::Select},
    {6, MessageTest::Contains, "acceptedcell", Rows::Accept},
};

}  // namespace

// Stopping here leaves no running timer whose id belongs to a destroyed object.
PlayAreaObject::~PlayAreaObject() { StopUpdateTimer(); }

// The timer id is kept as text. Text that does not read as a 16-bit number gives 0, which means no
// timer.
int16_t PlayAreaObject::GameUpdateTimerID() const { return TextToInt16(m_strTimerID).value_or(0); }

void PlayAreaObject::SetGameUpdateTimerID(int16_t id) { m_strTimerID = std::to_string(id); }

// ---------------------------------------------------------------------------------------------------
// Loading

// The preferences line has no effect on a play area.
void PlayAreaObject::LoadObject(ObjectHeader& header, std::weak_ptr<ObjectParent> parent) {
    // Set before the base load, so the base sees "unused" whatever the line held.
    header.strPreferences = "unused";
    GameObject::LoadObject(header, std::move(parent));
    // A data file named "nothing" means no play-area data at all.
    if (!IsNothing(header.strDataFile)) ReadPlayAreaData(header.strDataFile);
}

// Line 6 of the object's data file names the play-area data file. A file that is missing or short
// is reported and the play area goes on without its data.
void PlayAreaObject::ReadPlayAreaData(const std::string& dataFileName) {
    // A data file that cannot be opened leaves the play area without data, and nothing is reported
    // here.
    const std::unique_ptr<TextStream> data = OpenTextFile(dataFileName, IOMode::ForReading, false);
    if (!data) return;
    try {
        for (int line = 1; line < 6; ++line) data->ReadLine();
        const std::string playAreaFile = data->ReadLine();
        if (IsNothing(playAreaFile)) return;
        const std::unique_ptr<TextStream> file =
            OpenTextFile(LoadCurrentDirectory(playAreaFile), IOMode::ForReading, false);
        if (!file) return;
        file->ReadLine();
        const std::string number = file->ReadLine();
        if (!TextToInt16(number)) {
            diag::ReportAt(file->SourceName(), file->Line(), fmt::format("'{}' is no number", number));
        }
        file->ReadLine();
        const std::string cellList = LoadCurrentDirectory(file->ReadLine());
        file->ReadLine();
        file->ReadLine();
        // Stored only after every read succeeded, so a short file leaves the old path in place.
        m_strCellListPath = cellList;
    } catch (const DataError& error) {
        diag::Warn("{} (the play area {} goes on without its data)", error.what(), ObjectName);
    }
}

// ---------------------------------------------------------------------------------------------------
// Switching on and off

void PlayAreaObject::TurnOn() {
    // Switch-on order: the lives are reset, the game is marked stopped so pointer input is ignored
    // until "startgame", and the old cells are cleared before the base switch-on. The new cells
    // are made afterwards, then the start control, the cell roles, the timer and the game state.
    ResetLives();
    m_bStopped = true;
    ClearCells();
    GameObject::TurnOn();
    CreateCells();
    ShowStartControl();
    AssignCellRoles();
    StartUpdateTimer();
    ResetGameState();
    // The slot is taken after the timer id is stored, so the kind's tick finds this area and its
    // own timer id together.
    CurrentInstanceSlot() = std::static_pointer_cast<PlayAreaObject>(shared_from_this());
}

void PlayAreaObject::TurnOff() {
    for (const auto& cell : m_cCells) {
        // The cells are turned off first, then the base switch-off, then the timer.
        cell->TurnOff();
        // Nothing draws the cells of a play area that is off: their animations need not run on.
        cell->StopAnimationTimer();
    }
    GameObject::TurnOff();
    StopUpdateTimer();
}

// The flag is ignored; the base always gets false, after the timer is stopped.
void PlayAreaObject::Release(bool) {
    StopUpdateTimer();
    GameObject::Release(false);
}

void PlayAreaObject::ClearCells() {
    // Both the playing and the accepted cells leave Children.
    for (const auto* list : {&m_cCells, &m_cAcceptedCells}) {
        for (const auto& cell : *list) {
            cell->StopAnimationTimer();
            // Walks Children from the end with its 1-based index, so RemoveAt never shifts an
            // entry not yet visited. Every entry holding the cell goes.
            for (size_t i = Children.Count(); i >= 1; --i) {
                if (*Children.Item(i) == cell) Children.RemoveAt(i);
            }
        }
    }
    m_cCells.clear();
    m_cAcceptedCells.clear();
}

void PlayAreaObject::StartUpdateTimer() {
    // A timer of an earlier switch-on would only tick in vain.
    StopUpdateTimer();
    // The platform's timer id is narrowed to 16 bits and stored as text.
    const platform::TimerId id = platform::CurrentPlatform().timers->StartTimer(UpdateIntervalMs(), UpdateTimerProc());
    SetGameUpdateTimerID(static_cast<int16_t>(id));
}

void PlayAreaObject::StopUpdateTimer() {
    const int16_t id = GameUpdateTimerID();
    // An id of 0 means no timer is running.
    if (id == 0) return;
    // Without a current platform the kill is skipped, but the id is still cleared.
    if (platform::HasCurrentPlatform()) platform::CurrentPlatform().timers->KillTimer(id);
    SetGameUpdateTimerID(0);
}

void PlayAreaObject::ShowStartControl() {
    if (const std::shared_ptr<ObjectParent> parent = GetParent()) {
        // The parent is asked to show its Play1 object, through a message sent on this object's
        // behalf.
        parent->HandleMessage("showobj_Play1", this);
    }
}

// ---------------------------------------------------------------------------------------------------
// The object's own operations

void PlayAreaObject::AddChildObject(std::shared_ptr<GameObject> newObject) {
    // Added objects go to m_cAddedChildren, not Children; a null pointer is dropped.
    if (newObject) m_cAddedChildren.push_back(std::move(newObject));
}

std::string PlayAreaObject::ProcessState(std::string_view state) {
    GameObject::ProcessState(state);
    // Always answers "", whatever state was processed.
    return "";
}

// ---------------------------------------------------------------------------------------------------
// Messages

void PlayAreaObject::HandleMessage(std::string_view message, GameObject* child) {
    // Copied because a row may rewrite the message text.
    std::string text(message);
    HandleMessageText(text, child);
}

void PlayAreaObject::HandleMessageText(std::string& message, GameObject* child) {
    // A row or the parent's reply may release this object; the extra reference keeps it alive
    // until the call returns.
    const std::shared_ptr<GameObject> keepAlive = shared_from_this();
    PlayAreaMessage m{*this, message};
    // A non-zero result means a row took the message; otherwise the base gets the text unchanged.
    if (DispatchMessage(kPlayAreaRows, m, MessageSubject{message, message}) != 0) return;
    GameObject::HandleMessage(message, child);
}

void PlayAreaObject::StartGame() {
    // Only a stopped game starts, so a repeated "startgame" does nothing.
    if (!m_bStopped) return;
    m_bStopped = false;
    ResetGameState();
    for (const auto& cell : m_cCells) cell->Visible = true;
}

void PlayAreaObject::StopGame() {
    // Only a running game stops: it goes back to "default", the start control is shown and every
    // cell is hidden.
    if (m_bStopped) return;
    GameObject::ProcessState("default");
    ShowStartControl();
    m_bStopped = true;
    for (const auto& cell : m_cCells) cell->Visible = false;
}

void PlayAreaObject::Select(std::string& message) {
    // If the previous selection had a "-" part, the cells named by its head are reset. For
    // example, "ball3-1" resets every cell named "ball3".
    const std::string head = SelectionHead(m_strSelection);
    if (head != m_strSelection) {
        // Iterates a copy, as a cell's reply may change the list.
        for (const auto& cell : std::vector(m_cCells)) {
            if (!EqualsNoCase(cell->ObjectName, head)) continue;
            cell->HandleMessage("reset", nullptr);
        }
    }
    // The new selection is the message without "select", so "selectball3-2" gives "ball3-2". The
    // caller's text becomes the same.
    m_strSelection = SF_remove(message, "select");
    message = m_strSelection;
}

void PlayAreaObject::AcceptCell() {
    // Cut to its head: "ball3-2" becomes "ball3".
    m_strSelection = SelectionHead(m_strSelection);
    for (size_t i = 0; i < m_cCells.size(); ++i) {
        const std::shared_ptr<GameObject> cell = m_cCells[i];
        if (!EqualsNoCase(cell->ObjectName, m_strSelection)) continue;
        cell->TurnOff();
        // A cell taken out is moved to the accepted list. The index steps back (an unsigned wrap
        // when i is 0) so the next loop step lands on the cell that slid into its place.
        if (TakesAcceptedCellsOut()) {
            m_cAcceptedCells.push_back(cell);
            m_cCells.erase(m_cCells.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
        }
        const auto child = std::find_if(Children.begin(), Children.end(), [&](const auto& entry) {
            return EqualsNoCase(entry.value->ObjectName, m_strSelection);
        });
        // A cell with no child of its name lets the search go on to the next cell of that name.
        if (child == Children.end()) continue;
        // Children is 1-based, hence the + 1.
        Children.RemoveAt(static_cast<size_t>(child - Children.begin()) + 1);
        m_strSelection.clear();
        // Only a kind that takes accepted cells out can empty the list here and end the subgame.
        if (m_cCells.empty()) NotifyParent("subgamedone");
        return;
    }
}

// ---------------------------------------------------------------------------------------------------
// Pointer input

void PlayAreaObject::UpdateGameObject(int16_t x, int16_t y, std::string_view action) {
    std::string text(action);
    UpdateGameObjectText(x, y, text);
}

void PlayAreaObject::UpdateGameObjectText(int16_t x, int16_t y, std::string& action) {
    // A stopped game ignores the pointer.
    if (m_bStopped) return;
    const bool click = ContainsNoCase(action, "mouseclick");
    // Only actions holding "mouseclick" or "mouseover", in any case, go on.
    if (!click && !ContainsNoCase(action, "mouseover")) return;
    const std::shared_ptr<GameObject> keepAlive = shared_from_this();
    // EndGame raises this count. A change after the children's turn means the game ended, and the
    // rules are skipped because the cells are gone.
    const uint32_t endsBefore = m_nGamesEnded;
    // The current selection is put in front of the action the children see.
    action = m_strSelection + action;
    // Children get coordinates relative to the area's corner; the rules below get them unchanged.
    GameObject::UpdateGameObject(static_cast<int16_t>(x - xpos), static_cast<int16_t>(y - ypos), action);
    if (m_nGamesEnded != endsBefore) return;
    click ? ClickRule(x, y) : MoveRule(x, y);
}

// ---------------------------------------------------------------------------------------------------
// The end of a game

void PlayAreaObject::EndGame(bool Won) {
    // The parent's reply to the notice may release this object; the reference keeps it alive to
    // the end.
    const std::shared_ptr<GameObject> keepAlive = shared_from_this();
    ++m_nGamesEnded;
    if (StopsItselfAtEnd()) m_bStopped = true;
    // The cells leave the game; their animations stop with them, as nothing draws them any more.
    for (const auto& cell : m_cCells) cell->StopAnimationTimer();
    m_cCells.clear();
    // A snapshot, since Children is cleared right after.
    for (const auto& child : ChildrenSnapshot()) child->StopAnimationTimer();
    Children.Clear();
    // When the kind stopped itself above, StopGame returns at once. The default state and the
    // start control then come only for kinds that do not stop themselves.
    StopGame();
    NotifyParent(Won ? "subgame_won" : "subgame_lost");
}

// ---------------------------------------------------------------------------------------------------
// Hits and cells

void PlayAreaObject::PlaySound(GameObject& object, std::string_view sound) {
    object.Interpret(fmt::format("runsound {}", sound));
}

// Takes the first row whose divisor divides n, else the last row. With divisors 3 and 2, n = 4
// gives the second row and n = 5 gives the last.
std::string_view PlayAreaObject::DataFileFor(std::span<const DataFileByDivisor> rows, int16_t n) {
    for (const DataFileByDivisor& row : rows) {
        if (n % row.nDivisor == 0) return row.file;
    }
    return rows.back().file;
}

std::string PlayAreaObject::CellDataPath(std::string_view fileName) const {
    const std::shared_ptr<ObjectParent> parent = GetParent();
    // For a parent named Bobbler and "cell.txt" this gives "\info\Bobbler\cell.txt". Without a
    // parent the folder part is empty.
    return fmt::format("\\info\\{}\\{}", parent ? parent->ParentName() : "", fileName);
}

bool PlayAreaObject::LoadCell(GameObject& cell, const std::string& type, const std::string& name,
                              const std::string& dataFile, bool listed) {
    ObjectHeader header{type, name, 1, 300, 300, dataFile, "nothing", "unused"};
    try {
        // The cell's parent is this play area.
        cell.LoadObject(header, weak_from_this());
    } catch (const DataError& error) {
        // A cell whose data fails to load is reported and joins neither list.
        diag::Warn("{} (the cell {} of {} is left out)", error.what(), name, ObjectName);
        return false;
    }
    // The cell must already be owned by a shared_ptr for shared_from_this.
    const std::shared_ptr<GameObject> shared = cell.shared_from_this();
    // Every loaded cell becomes a child; only listed ones are part of m_cCells, which start, stop,
    // accept and end use.
    if (listed) m_cCells.push_back(shared);
    Children.AddUnkeyed(shared);
    return true;
}

}  // namespace tovrik
