/*
 * Collects problems and warnings in the order they arrive. One seen-set is shared by both lists,
 * so any text already recorded is dropped.
 */
#include "app/check/Findings.h"

#include <fmt/format.h>

namespace tovrik::check {

// insert reports true only for a text not met before.
bool Findings::FirstTime(const std::string& text) { return m_colSeen.insert(text).second; }

void Findings::Problem(std::string text) {
    if (FirstTime(text)) m_colProblems.push_back(std::move(text));
}

void Findings::ProblemAt(std::string_view file, int line, std::string_view what) {
    Problem(fmt::format("{}:{}: {}", file, line, what));
}

void Findings::WarningAt(std::string_view file, int line, std::string_view what) {
    // "warning: " makes the text differ from a problem about the same place, so the shared
    // seen-set keeps both.
    Warning(fmt::format("{}:{}: warning: {}", file, line, what));
}

void Findings::Warning(std::string text) {
    if (FirstTime(text)) m_colWarnings.push_back(std::move(text));
}

}  // namespace tovrik::check
