/*
 * Derives root names by removing fixed substrings, and finds the next "better" state by parsing
 * the number that follows "better".
 */
#include "scripting/NameRules.h"

#include "core/StringFunctions.h"
#include "core/Text.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

namespace tovrik {

std::string RootObjectName(std::string_view objectName) {
    return SF_remove(SF_remove(SF_remove(objectName, "tool"), "cursor"), "object");
}

std::string RootStateName(std::string_view stateName) {
    return SF_remove(SF_remove(stateName, "-highlight"), "highlight");
}

std::string NextBetterState(std::string_view currentState) {
    if (EqualsNoCase(currentState, "default")) return "better1";
    if (!ContainsNoCase(currentState, "better")) return std::string(currentState);
    const std::string rest = SF_remove(currentState, "better");
    int number = 0;
    const char* end = rest.data() + rest.size();
    const auto [stop, error] = std::from_chars(rest.data(), end, number);
    // The remainder must be digits only. "better12" gives 12, while "better-3", "better2x" and
    // "better" itself (empty remainder) are all returned unchanged.
    const bool wholeNumber = !rest.empty() && rest.front() != '-' && error == std::errc() && stop == end;
    // At 32767 the name is kept, so "better32767" never becomes "better32768".
    if (!wholeNumber || number >= std::numeric_limits<int16_t>::max()) return std::string(currentState);
    return fmt::format("better{}", number + 1);
}

}  // namespace tovrik
