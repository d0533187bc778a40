/*
 * ASCII case-folding helpers: lowering, trimming spaces, equality, search, prefix and suffix
 * tests, and a case-insensitive order. Every comparison folds both sides through ToLowerAscii, so
 * only A to Z fold and all other bytes compare as they are. FindNoCase builds on EqualsNoCase, and
 * ContainsNoCase on FindNoCase.
 */
#include "core/Text.h"

#include <algorithm>

namespace tovrik {

std::string ToLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), ToLowerAscii);
    return lower;
}

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // Empty or all-space text gives an empty string.
    if (first == std::string_view::npos) return "";
    // The last non-space exists once a first one does; "  ab " gives first 2, last 3, length 2,
    // "ab".
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return ToLowerAscii(x) == ToLowerAscii(y); });
}

size_t FindNoCase(std::string_view haystack, std::string_view needle, size_t from) {
    // Written as a subtraction so that from plus the needle's size cannot overflow; haystack 5,
    // from 3, needle 3 gives 3 > 2, npos.
    if (from > haystack.size() || needle.size() > haystack.size() - from) {
        return std::string_view::npos;
    }
    if (needle.empty()) return from;
    // Only where the first letter matches is the rest compared.
    const char first = ToLowerAscii(needle.front());
    const std::string_view rest = needle.substr(1);
    // The last start where the needle still fits: "Hello" with "LO" gives 3, where 'l' and then
    // "o" match.
    const size_t last = haystack.size() - needle.size();
    for (size_t pos = from; pos <= last; ++pos) {
        if (ToLowerAscii(haystack[pos]) == first && EqualsNoCase(haystack.substr(pos + 1, rest.size()), rest)) {
            return pos;
        }
    }
    return std::string_view::npos;
}

bool ContainsNoCase(std::string_view haystack, std::string_view needle) {
    return FindNoCase(haystack, needle) != std::string_view::npos;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool LessNoCase::operator()(std::string_view a, std::string_view b) const {
    // Folded letters are compared one by one, and a proper prefix sorts first, so "ab" orders
    // before "ABC".
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return ToLowerAscii(x) < ToLowerAscii(y); });
}

}  // namespace tovrik
