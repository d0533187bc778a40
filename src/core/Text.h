// Case-insensitive text: the one set of helpers every name comparison of the engine goes through.
//
// Text is 8-bit; letter case is ASCII case folding. Positions are 0-based here; the string functions
// built on these helpers count from 1 where the game's data expects it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovrik {

constexpr char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ToLower(std::string_view text);

// The text without the spaces around it (only spaces: tabs and other blanks stay).
std::string Trim(std::string_view text);

bool EqualsNoCase(std::string_view a, std::string_view b);
// Position of the first occurrence of needle at or after from, or npos. An empty needle is found at
// from (when from is within the text).
size_t FindNoCase(std::string_view haystack, std::string_view needle, size_t from = 0);
bool ContainsNoCase(std::string_view haystack, std::string_view needle);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// A strict weak order that ignores letter case, for ordered containers keyed by names.
struct LessNoCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace tovrik
