/*
 * Tests the SF_ string helpers and WavToWma through one table. Each row names a function, and
 * Apply runs it and turns the result into a string. The helpers match without case, while
 * SplitNonEmpty, tested on its own, compares its delimiter exactly.
 */
#include "core/StringFunctions.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

// One table row; fields a function does not use are left empty.
struct StringCase {
    const char* function;
    const char* haystack;
    const char* needle;
    const char* newNeedle;
    const char* expected;
};

// Dispatches on the row's function name. An unknown name returns a text that matches no expected
// value, so a misspelt row fails instead of passing.
std::string Apply(const StringCase& c) {
    const std::string f = c.function;
    if (f == "remove") return SF_remove(c.haystack, c.needle);
    if (f == "replace") return SF_replace(c.haystack, c.needle, c.newNeedle);
    if (f == "splitLeft") return SF_splitLeft(c.haystack, c.needle);
    if (f == "splitRight") return SF_splitRight(c.haystack, c.needle);
    // InstrRev returns the 1-based start of the last match, without case, or 0. For example,
    // "abcabc" with "BC" gives 5, "aaa" with "aa" gives 2, and an empty needle gives 0.
    if (f == "InstrRev") return std::to_string(SF_InstrRev(c.haystack, c.needle));
    if (f == "isNothing") return SF_isNothing(c.haystack) ? "True" : "False";
    if (f == "WavToWma") return WavToWma(c.haystack);
    return "unknown function";
}

// remove drops only the first match, without case: "ABCabc" loses "ABC". splitLeft gives the text
// before the first delimiter and splitRight the text after it, also without case. A missing or
// empty delimiter gives the whole text. WavToWma changes only the first ".wav", in any case, to
// ".wma".
TEST(StringFunctions, FollowTheirEdgeRules) {
    const StringCase cases[] = {
        {"remove", "ABCabc", "abc", "", "abc"},
        {"remove", "abc", "", "", "abc"},
        {"remove", "abc", "x", "", "abc"},
        {"InstrRev", "abcabc", "BC", "", "5"},
        {"InstrRev", "abcabc", "", "", "0"},
        {"InstrRev", "abc", "ABC", "", "1"},
        {"InstrRev", "abc", "x", "", "0"},
        {"InstrRev", "aaa", "aa", "", "2"},
        {"InstrRev", "ab", "abc", "", "0"},
        {"replace", "Hello", "l", "L", "Hello"},
        {"replace", "Hello", "l", "x", "Hexlo"},
        {"replace", "Hello", "", "x", "Hello"},
        {"replace", "Hello", "LLO", "p", "Hep"},
        {"splitLeft", "abc", "x", "", "abc"},
        {"splitLeft", "cs_room_1", "_", "", "cs"},
        {"splitLeft", "abc", "", "", "abc"},
        {"splitRight", "abc", "x", "", "abc"},
        {"splitRight", "cs_room_1", "_", "", "room_1"},
        {"splitRight", "xABcd", "ab", "", "cd"},
        {"isNothing", "", "", "", "True"},
        {"isNothing", " ", "", "", "False"},
        {"WavToWma", "\\Sounds\\intro.WAV", "", "", "\\Sounds\\intro.wma"},
        {"WavToWma", "a.wav.wav", "", "", "a.wma.wav"},
        {"WavToWma", "intro.wma", "", "", "intro.wma"},
    };
    for (const StringCase& c : cases) {
        EXPECT_EQ(Apply(c), c.expected) << c.function << "(" << c.haystack << ", " << c.needle << ", "
                                        << c.newNeedle << ")";
    }
}

// Empty pieces from leading, trailing or repeated delimiters are dropped, so "___" and "" both
// give no words.
TEST(StringFunctions, SplitNonEmptyDropsEmptyPieces) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(SplitNonEmpty("__cs__room_1__", "_"), (Words{"cs", "room", "1"}));
    EXPECT_EQ(SplitNonEmpty("mtp cs_hall", " "), (Words{"mtp", "cs_hall"}));
    EXPECT_EQ(SplitNonEmpty("", "_"), Words{});
    EXPECT_EQ(SplitNonEmpty("___", "_"), Words{});
    // The delimiter is compared exactly.
    EXPECT_EQ(SplitNonEmpty("aXbxc", "x"), (Words{"aXb", "c"}));
}

}  // namespace
}  // namespace tovrik
