/*
 * Tests the numeric helpers: RoundHalfEven; TextToInt16, which rounds half to even, and
 * HeaderNumber, which rounds down, each limited to the 16-bit range; the reasons conversions fail;
 * and reading and writing booleans.
 */
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <optional>

namespace tovrik {
namespace {

// Halves go to the even neighbour on both sides of zero: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
// Values not exactly at a half round to the nearest.
TEST(Numbers, RoundHalvesToEven) {
    const std::pair<double, double> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(RoundHalfEven(value), expected) << value;
    }
}

// Expected results of both conversions for one text; nullopt means the text is refused.
struct TextCase {
    const char* text;
    std::optional<int16_t> toInt16;
    std::optional<int16_t> header;
};

// The rounding differs: "3.5" gives 4 through TextToInt16 but 3 as a header number, and "-0.5"
// gives 0 and -1. Near the limit, "32767.6" rounds to 32768 and is refused by TextToInt16, while
// HeaderNumber rounds down to 32767.
TEST(Numbers, TextToSixteenBitsAndHeaderNumbers) {
    const TextCase cases[] = {
        {"12", 12, 12},
        {" -7 ", -7, -7},
        {"+3", 3, 3},
        {"2.5", 2, 2},
        {"3.5", 4, 3},
        {"12.9", 13, 12},
        {"-0.5", 0, -1},
        {"1e2", 100, 100},
        {"32767", 32767, 32767},
        {"-32768", -32768, -32768},
        {"32767.4", 32767, 32767},
        {"32767.6", std::nullopt, 32767},
        {"32768", std::nullopt, std::nullopt},
        {"-32769", std::nullopt, std::nullopt},
        {"1e400", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(TextToInt16(c.text), c.toInt16) << "'" << c.text << "'";
        EXPECT_EQ(HeaderNumber(c.text), c.header) << "'" << c.text << "'";
    }
}

// The optional second argument receives a reason: not a number, or out of the 16-bit range. The
// text is quoted in single quotes.
TEST(Numbers, ConversionErrorsSayWhy) {
    std::string why;
    EXPECT_FALSE(TextToInt16("ten", &why));
    EXPECT_EQ(why, "'ten' is not a number");
    EXPECT_FALSE(TextToInt16("40000", &why));
    EXPECT_EQ(why, "'40000' does not fit a 16-bit integer");
}

// True and False are read regardless of case, -1 reads as true and 0 as false, and other words or
// an empty text give nullopt. BooleanText always writes the capitalised words.
TEST(Numbers, BooleansReadTrueFalseAndNumbers) {
    EXPECT_EQ(TextToBoolean("True"), true);
    EXPECT_EQ(TextToBoolean("FALSE"), false);
    EXPECT_EQ(TextToBoolean("-1"), true);
    EXPECT_EQ(TextToBoolean("0"), false);
    EXPECT_EQ(TextToBoolean("yes"), std::nullopt);
    EXPECT_EQ(TextToBoolean(""), std::nullopt);
    EXPECT_STREQ(BooleanText(true), "True");
    EXPECT_STREQ(BooleanText(false), "False");
}

}  // namespace
}  // namespace tovrik
