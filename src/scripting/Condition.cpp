/*
 * Looks up the condition's first word as a run variable and matches that variable's value against
 * the third word by the star rule.
 */
#include "scripting/Condition.h"

#include "core/StringFunctions.h"
#include "core/Text.h"

#include <string>
#include <vector>

namespace tovrik {

bool MatchesPattern(std::string_view value, std::string_view pattern) {
    const size_t star = pattern.find('*');
    if (star == std::string_view::npos) return EqualsNoCase(value, pattern);
    if (value.empty()) return false;
    std::string rest(pattern);
    rest.erase(star, 1);
    if (rest.empty()) return true;
    const size_t first = FindNoCase(value, rest);
    if (first == std::string_view::npos) return false;
    // For example, "*click" on "mouseclick" finds "click" at 5, and 5 + 5 = 10 is the value's
    // length, so it is true; "ab*" on "xabc" finds "ab" at 1, not 0, so it is false.
    return star == 0 ? first + rest.size() == value.size() : first == 0;
}

bool EvaluateCondition(std::string_view condition, const ScriptVariables& variables) {
    const std::vector<std::string> words = SplitNonEmpty(condition, " ");
    if (words.size() < 3) return false;
    const variable* named = variables.Find(words[0]);
    return named != nullptr && MatchesPattern(named->m_pValue, words[2]);
}

}  // namespace tovrik
