#include "core/Text.h"

#include <gtest/gtest.h>

namespace tovrik {
namespace {

TEST(Text, FindNoCaseFindsTheFirstMatchAtOrAfterFrom) {
    constexpr size_t npos = std::string_view::npos;
    struct Case {
        std::string_view haystack;
        std::string_view needle;
        size_t from;
        size_t expected;
    };
    const Case cases[] = {
        {"abcABC", "BC", 0, 1},
        {"abcABC", "bc", 2, 4},
        {"aab", "AB", 0, 1},        // the first letter matches twice
        {"xxAb", "aB", 0, 2},       // at the very end
        {"xxAb", "aBc", 0, npos},   // would run past the end
        {"a[b", "{", 0, npos},      // only letters have a case
        {"abc", "", 1, 1},          // an empty needle is found at from
        {"abc", "", 3, 3},
        {"abc", "", 4, npos},
        {"abc", "c", 4, npos},
        {"", "a", 0, npos},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindNoCase(c.haystack, c.needle, c.from), c.expected)
            << "'" << c.haystack << "', '" << c.needle << "', " << c.from;
    }
}

}  // namespace
}  // namespace tovrik
