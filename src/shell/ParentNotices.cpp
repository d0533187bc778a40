/*
 * Tells the parent, once per kind of file and run, that a settings file or the saved game could
 * not be written. The failure is logged as a warning, recorded in the globals' notice list and
 * shown in a message box. That one list is both the once-per-kind check and the record that
 * ParentNoticesGiven returns.
 */
#include "shell/ParentNotices.h"

#include "core/Diagnostics.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace tovrik {
namespace {

// One row of wording for each kind of file that can fail to save.
struct NoticeWords {
    NotSaved nWhat;
    // What was not saved, for the one-line summary.
    std::string_view summary;
    // The message box's text; {0} is the file's name, {1} the folder.
    std::string_view text;
};

constexpr std::array<NoticeWords, 2> kNotices{{
    {NotSaved::Settings, "settings",
     "The game's settings could not be saved: the file {0} could not be written in the folder\n{1}\n\n"
     "The game goes on with your choices for now, but it may ask for them again next time. Please check "
     "that the disk has free space and that you may write to this folder."},
    {NotSaved::SavedGame, "saved game",
     "The child's game could not be saved: the file {0} could not be written in the folder\n{1}\n\n"
     "The game saved before is kept, but what was played since then may be lost. Please check that the "
     "disk has free space and that you may write to this folder; the game tries again at its next save."},
}};

const NoticeWords& WordsFor(NotSaved what) {
    // The row is found by a linear search of the table.
    return *std::find_if(kNotices.begin(), kNotices.end(), [what](const NoticeWords& words) { return words.nWhat == what; });
}

// The file's own name in a game path ("\Info\x.txt" gives "x.txt").
std::string_view FileNameOf(std::string_view gamePath) {
    // Either slash counts, so "\Info\x.txt" and "/Info/x.txt" both give "x.txt". A path with no
    // slash is its own name.
    const size_t slash = gamePath.find_last_of("\\/");
    return slash == std::string_view::npos ? gamePath : gamePath.substr(slash + 1);
}

bool AlreadyTold(NotSaved what) {
    // Notices are only ever appended, so a kind once told stays told for the rest of the run.
    const std::vector<ParentNotice>& given = Globals().g_colParentNotices;
    return std::any_of(given.begin(), given.end(), [what](const ParentNotice& notice) { return notice.nWhat == what; });
}

}  // namespace

void TellParentNotSaved(NotSaved what, std::string_view gamePath) {
    if (AlreadyTold(what)) return;
    const NoticeWords& words = WordsFor(what);
    // The folder the write was aimed at, turned into text for both the summary and the box.
    const std::string folder = WritingFolderFor(gamePath).string();
    const std::string_view file = FileNameOf(gamePath);
    ParentNotice notice{what, fmt::format("not saved: {} ({}) in {}", words.summary, file, folder)};
    diag::Warn("{}; the parent is told", notice.strLine);
    // The notice is recorded before the box is shown. A failure reported while the box is still
    // open therefore finds its kind already told.
    Globals().g_colParentNotices.push_back(std::move(notice));
    // The table text is not a compile-time format string, hence fmt::runtime. The file fills {0}
    // and the folder fills {1}.
    platform::CurrentPlatform().messageBoxes->Show(kAppTitle, fmt::format(fmt::runtime(words.text), file, folder),
                                                   platform::MessageBoxButtons::Ok);
}

const std::vector<ParentNotice>& ParentNoticesGiven() { return Globals().g_colParentNotices; }

}  // namespace tovrik
