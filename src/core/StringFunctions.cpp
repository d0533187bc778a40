/*
 * Case-insensitive text helpers that split, remove or replace at the first occurrence of a needle,
 * plus splitting on a case-sensitive delimiter and joining words.
 */
#include "core/StringFunctions.h"

#include "core/Text.h"

namespace tovrik {
namespace {

constexpr size_t npos = std::string_view::npos;

// Position of the first occurrence, or npos when the needle is empty or absent.
size_t FirstOccurrence(std::string_view haystack, std::string_view needle) {
    return needle.empty() ? npos : FindNoCase(haystack, needle);
}

}  // namespace

int32_t SF_InstrRev(std::string_view Haystack, std::string_view Needle) {
    if (Needle.empty()) return 0;
    // Scans start positions from the end downward and returns the first match as a 1-based
    // position, 0 when there is none: "abcab" with "ab" gives 4.
    for (size_t start = Haystack.size(); start >= 1; --start) {
        if (EqualsNoCase(Haystack.substr(start - 1, Needle.size()), Needle)) {
            return static_cast<int32_t>(start);
        }
    }
    return 0;
}

bool SF_isNothing(std::string_view Haystack) { return Haystack.empty(); }

std::string SF_splitLeft(std::string_view Haystack, std::string_view Needle) {
    const size_t pos = FirstOccurrence(Haystack, Needle);
    // With no match, both splits return the whole text. SF_splitLeft("a.b.c", ".") gives "a" and
    // SF_splitRight gives "b.c"; with "x" as the needle, both give "a.b.c".
    return std::string(pos == npos ? Haystack : Haystack.substr(0, pos));
}

std::string SF_splitRight(std::string_view Haystack, std::string_view Needle) {
    const size_t pos = FirstOccurrence(Haystack, Needle);
    return std::string(pos == npos ? Haystack : Haystack.substr(pos + Needle.size()));
}

std::string SF_remove(std::string_view Haystack, std::string_view Needle) {
    if (FirstOccurrence(Haystack, Needle) == npos) return std::string(Haystack);
    // Only the first occurrence is removed.
    return SF_splitLeft(Haystack, Needle) + SF_splitRight(Haystack, Needle);
}

std::string SF_replace(std::string_view Haystack, std::string_view Needle, std::string_view NewNeedle) {
    // A needle that equals its replacement apart from case leaves the text as it is, so "WAV" to
    // "wav" changes nothing. Otherwise only the first occurrence is replaced.
    if (EqualsNoCase(Needle, NewNeedle) || FirstOccurrence(Haystack, Needle) == npos) {
        return std::string(Haystack);
    }
    return SF_splitLeft(Haystack, Needle) + std::string(NewNeedle) + SF_splitRight(Haystack, Needle);
}

std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        if (!text.empty()) pieces.emplace_back(text);
        return pieces;
    }
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(delimiter, start);
        const std::string_view piece = text.substr(start, end == npos ? npos : end - start);
        // Empty pieces are dropped: "a,,b," split on "," gives "a" and "b".
        if (!piece.empty()) pieces.emplace_back(piece);
        if (end == npos) break;
        start = end + delimiter.size();
    }
    return pieces;
}

std::string JoinWords(const std::vector<std::string>& words, size_t first, std::string_view separator) {
    std::string joined;
    for (size_t i = first; i < words.size(); ++i) {
        // A first index beyond the last word gives empty text.
        if (i > first) joined += separator;
        joined += words[i];
    }
    return joined;
}

std::string WavToWma(std::string_view fileName) { return SF_replace(fileName, ".wav", ".wma"); }

}  // namespace tovrik
