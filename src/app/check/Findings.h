// What a check of a game found: problems and warnings, each "file:line: what" and each once, and the
// counts of what was looked at.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik::check {

struct CheckCounts {
    int nScreens = 0;
    int nObjects = 0;
    int nScripts = 0;
    int nPictures = 0;
    int nSounds = 0;
};

class Findings {
public:
    // A fault that breaks the game's behaviour; the same text twice is kept once.
    void Problem(std::string text);
    void ProblemAt(std::string_view file, int line, std::string_view what);
    // Something that is probably an authoring slip but may be meant.
    void WarningAt(std::string_view file, int line, std::string_view what);
    // A warning already in the "file:line: warning: what" form.
    void Warning(std::string text);

    const std::vector<std::string>& Problems() const { return m_colProblems; }
    const std::vector<std::string>& Warnings() const { return m_colWarnings; }

    CheckCounts counts;
    // While objects are switched on, they report what they miss in their own words ("object:
    // what"); the checks say the same at the file and line, so only reports about files are kept.
    bool bOnlyFileReports = false;

private:
    bool FirstTime(const std::string& text);

    std::vector<std::string> m_colProblems;
    std::vector<std::string> m_colWarnings;
    std::set<std::string> m_colSeen;
};

}  // namespace tovrik::check
