// Number conversions with the game data's rules: floating-point values go to the nearest integer with
// halves to the even one; 16-bit fields refuse text that is not a number and values out of range.
// A failed conversion returns none and, when asked, says why in words a report can carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovrik {

// Nearest whole number, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);

// value rounded half to even, when it fits 16 bits.
std::optional<int16_t> ToInt16(double value, std::string* error = nullptr);

// A decimal number as data files write it: optional blanks, sign, digits with an optional fraction
// and exponent. Empty text is not a number.
std::optional<double> TextToNumber(std::string_view text, std::string* error = nullptr);

// Text to a 16-bit integer, rounding half to even ("2.5" -> 2).
std::optional<int16_t> TextToInt16(std::string_view text, std::string* error = nullptr);

// Text to a 32-bit integer, rounding half to even.
std::optional<int32_t> TextToInt32(std::string_view text, std::string* error = nullptr);

// Object header numbers: the number floored to a whole number ("12.9" -> 12, "-0.5" -> -1).
std::optional<int16_t> HeaderNumber(std::string_view text, std::string* error = nullptr);

// "True" / "False" in any letter case, or a number (zero is false).
std::optional<bool> TextToBoolean(std::string_view text, std::string* error = nullptr);
constexpr const char* BooleanText(bool value) { return value ? "True" : "False"; }

}  // namespace tovrik
