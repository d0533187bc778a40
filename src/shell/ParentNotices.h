// Telling the parent what the game could not keep. A settings file or the saved game that cannot be
// written (a full disk, a folder without write permission, a file name taken by a folder) leaves the
// game playing on what it holds in memory; the parent learns it once per run, in plain words, with the
// folder the game tried to write to, through a message box with the game's title. Every failure
// stays in the diagnostics as well.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

enum class NotSaved { Settings, SavedGame };

// A notice given: what could not be saved and a one-line summary ("not saved: ...") for the
// diagnostics and the headless dumps.
struct ParentNotice {
    NotSaved nWhat;
    std::string strLine;
};

// The file of the game path (such as "\userdata.txt") could not be written: the first time in the
// run for this kind of file, the parent is told and the notice is reported; later failures of the
// kind are left to their own reports.
void TellParentNotSaved(NotSaved what, std::string_view gamePath);

// The notices given this run, in order.
const std::vector<ParentNotice>& ParentNoticesGiven();

}  // namespace tovrik
