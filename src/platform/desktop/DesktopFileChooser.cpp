/*
 * Builds an argument vector for zenity and one for kdialog from a title and a list of file
 * filters. It runs one of them as a child process with its output captured, then turns the printed
 * text and exit status into a path or none. ChooseFileToOpen moves on to kdialog only when zenity
 * could not be started at all. A chooser that ran and was cancelled, failed or ran out of time
 * ends the search. m_bFoundNoChooser reflects only the most recent call.
 */
#include "platform/desktop/DesktopFileChooser.h"

#include "core/Diagnostics.h"
#include "platform/desktop/ChildProcess.h"

#include <cerrno>
#include <cstring>

namespace tovrik::platform {
namespace {

// Exit codes read from the chooser; any status other than these two is reported.
constexpr int kExitChosen = 0;
constexpr int kExitCancelled = 1;

// "*.jpg;*.jpeg" -> {"*.jpg", "*.jpeg"}, blanks around each pattern and empty ones dropped.
std::vector<std::string> SplitPatterns(std::string_view patterns) {
    std::vector<std::string> result;
    size_t start = 0;
    // The <= lets the piece after the last ';' be examined too. "*.jpg; *.jpeg;" yields "*.jpg",
    // then " *.jpeg" trimmed to "*.jpeg", then an empty tail that is dropped. Only spaces are
    // trimmed.
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string_view::npos) {
            end = patterns.size();
        }
        std::string_view piece = patterns.substr(start, end - start);
        const size_t first = piece.find_first_not_of(' ');
        if (first != std::string_view::npos) {
            piece = piece.substr(first, piece.find_last_not_of(' ') - first + 1);
            result.emplace_back(piece);
        }
        start = end + 1;
    }
    return result;
}

std::string JoinPatterns(std::string_view patterns) {
    std::string joined;
    for (const std::string& pattern : SplitPatterns(patterns)) {
        // Patterns are joined with single spaces, as in "*.jpg *.jpeg".
        joined += joined.empty() ? "" : " ";
        joined += pattern;
    }
    return joined;
}

// The chooser ends its one path with a newline; the path itself is kept as printed.
std::string StripFinalNewline(std::string text) {
    if (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

}  // namespace

DesktopFileChooser::DesktopFileChooser(std::string strZenity, std::string strKdialog,
                                       std::optional<std::chrono::milliseconds> timeLimit)
    : m_strZenity(std::move(strZenity)), m_strKdialog(std::move(strKdialog)), m_timeLimit(timeLimit) {}

std::vector<std::string> DesktopFileChooser::ZenityArguments(
    std::string_view title, const std::vector<FileFilter>& filters) const {
    std::vector<std::string> arguments = {m_strZenity, "--file-selection",
                                          fmt::format("--title={}", title)};
    // zenity preselects the first filter it is given.
    for (const FileFilter& filter : filters) {
        // A filter named Pictures with "*.jpg;*.jpeg" becomes "--file-filter=Pictures | *.jpg
        // *.jpeg".
        arguments.push_back(
            fmt::format("--file-filter={} | {}", filter.m_strName, JoinPatterns(filter.m_strPatterns)));
    }
    return arguments;
}

std::vector<std::string> DesktopFileChooser::KdialogArguments(
    std::string_view title, const std::vector<FileFilter>& filters) const {
    // kdialog's filter list: "patterns|name" entries, one a line, the first preselected.
    std::string filterList;
    for (const FileFilter& filter : filters) {
        filterList += filterList.empty() ? "" : "\n";
        filterList += fmt::format("{}|{}", JoinPatterns(filter.m_strPatterns), filter.m_strName);
    }
    // The chooser opens in the current directory. With no filters the last argument is an empty
    // string.
    return {m_strKdialog, "--title", std::string(title), "--getopenfilename", ".", filterList};
}

std::optional<std::string> DesktopFileChooser::ChooseFileToOpen(
    std::string_view title, const std::vector<FileFilter>& filters) {
    std::optional<std::string> path;
    m_bFoundNoChooser = false;
    // The || short-circuits: kdialog runs only when zenity is NotStarted. A cancelled zenity
    // returns none with m_bFoundNoChooser still false.
    if (RunChooser(ZenityArguments(title, filters), path) == Outcome::Finished ||
        RunChooser(KdialogArguments(title, filters), path) == Outcome::Finished) {
        return path;
    }
    diag::Warn("file chooser: neither {} nor {} could be started; no file chosen", m_strZenity,
               m_strKdialog);
    m_bFoundNoChooser = true;
    return std::nullopt;
}

DesktopFileChooser::Outcome DesktopFileChooser::RunChooser(const std::vector<std::string>& arguments,
                                                           std::optional<std::string>& path) {
    ChildProcess chooser(arguments, ChildProcess::Output::Capture);
    if (!chooser.IsStarted()) {
        // ENOENT means the program is not on PATH, the expected case for an uninstalled chooser,
        // so it is skipped without a report.
        if (chooser.StartError() != ENOENT) {
            diag::Warn("file chooser {}: cannot start: {}", arguments.front(),
                       std::strerror(chooser.StartError()));
        }
        return Outcome::NotStarted;
    }
    ChildProcess::Deadline deadline;
    // The time limit counts from after the child has started.
    if (m_timeLimit) {
        deadline = std::chrono::steady_clock::now() + *m_timeLimit;
    }
    std::string output;
    const bool bReadAll = chooser.ReadOutputToEnd(output, deadline);
    // Waiting is skipped when reading stopped early. The status then stays none, so the one
    // message covers both a timeout and a read failure.
    const std::optional<int> status = bReadAll ? chooser.WaitForExit(deadline) : std::nullopt;
    if (!status) {
        diag::Warn("file chooser {}: no answer in time; closed it", arguments.front());
    } else if (*status == kExitChosen && !StripFinalNewline(output).empty()) {
        path = StripFinalNewline(std::move(output));
    } else if (*status != kExitChosen && *status != kExitCancelled) {
        diag::Warn("file chooser {}: ended with status {}", arguments.front(), *status);
    }
    return Outcome::Finished;  // the child is killed and reaped here if it still runs
}

}  // namespace tovrik::platform
