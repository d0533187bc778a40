/*
 * Converts text to numbers and booleans by checking its form with TrimBlanks and IsDecimalSyntax
 * before handing the digits to std::from_chars, so hexadecimal, "inf" and "nan" never pass.
 * Integer conversions round through RoundHalfEven before checking the range, while HeaderNumber
 * floors instead. Each failure goes through Fail, which fills in the message only when the caller
 * gave somewhere to put it.
 */
#include "core/Numbers.h"

#include "core/Text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace tovrik {
namespace {

// A template, so one helper serves every result type: Fail<int16_t>(...) returns an empty
// std::optional<int16_t>.
template <typename T>
std::optional<T> Fail(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
    return std::nullopt;
}

// Only spaces and tabs are trimmed; a newline or carriage return stays and then fails the syntax
// check.
std::string_view TrimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether text is digits with at most one point and at least one digit, then an optional exponent.
bool IsDecimalSyntax(std::string_view text) {
    // One digit on either side of the point is enough, so "1." and ".5" pass and "." fails. A
    // second point ends the digits, so "1.2.3" fails there; "1e" and "1e+" fail for want of
    // exponent digits.
    size_t pos = 0, digits = 0;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (pos == text.size()) return true;
    if (text[pos] != 'e' && text[pos] != 'E') return false;
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    if (pos == text.size()) return false;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9') return false;
    }
    return true;
}

}  // namespace

double RoundHalfEven(double value) {
    const double rounded = std::round(value);  // halves away from zero
    // Only an exact half takes the even path: 2.5 gives 2 * round(1.25) = 2, 3.5 gives 2 *
    // round(1.75) = 4, and -2.5 gives 2 * round(-1.25) = -2.
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        return 2.0 * std::round(value / 2.0);
    }
    return rounded;
}

std::optional<int16_t> ToInt16(double value, std::string* error) {
    // NaN fails every comparison, so without this check it would pass the range test.
    if (std::isnan(value)) return Fail<int16_t>(error, "not a number");
    const double rounded = RoundHalfEven(value);
    // The range is checked after rounding: 32767.4 fits, 32767.5 rounds to 32768 and fails, and
    // -32768.5 rounds to -32768 and fits.
    if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max()) {
        return Fail<int16_t>(error, fmt::format("{} does not fit a 16-bit integer", value));
    }
    return static_cast<int16_t>(rounded);
}

std::optional<double> TextToNumber(std::string_view text, std::string* error) {
    std::string_view body = TrimBlanks(text);
    bool negative = false;
    // The sign is taken off here because std::from_chars accepts a leading minus but not a plus.
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (!IsDecimalSyntax(body)) return Fail<double>(error, fmt::format("'{}' is not a number", text));
    double value = 0;
    const auto [end, status] = std::from_chars(body.data(), body.data() + body.size(), value);
    // A value too large for a double, such as "1e400", fails here instead of becoming infinity.
    if (status != std::errc() || end != body.data() + body.size() || !std::isfinite(value)) {
        return Fail<double>(error, fmt::format("'{}' is out of range", text));
    }
    return negative ? -value : value;
}

std::optional<int16_t> TextToInt16(std::string_view text, std::string* error) {
    const std::optional<double> number = TextToNumber(text, error);
    if (!number) return std::nullopt;
    std::string why;
    // ToInt16's own message, which shows the number, is replaced by one that quotes the text.
    if (const std::optional<int16_t> value = ToInt16(*number, &why)) return value;
    return Fail<int16_t>(error, fmt::format("'{}' does not fit a 16-bit integer", text));
}

std::optional<int32_t> TextToInt32(std::string_view text, std::string* error) {
    const std::optional<double> number = TextToNumber(text, error);
    if (!number) return std::nullopt;
    const double rounded = RoundHalfEven(*number);
    if (rounded < std::numeric_limits<int32_t>::min() || rounded > std::numeric_limits<int32_t>::max()) {
        return Fail<int32_t>(error, fmt::format("'{}' does not fit a 32-bit integer", text));
    }
    return static_cast<int32_t>(rounded);
}

std::optional<int16_t> HeaderNumber(std::string_view text, std::string* error) {
    const std::optional<double> number = TextToNumber(text, error);
    if (!number) return std::nullopt;
    // The floored value is already whole, so ToInt16's rounding leaves it unchanged: "-0.5" floors
    // to -1.
    if (const std::optional<int16_t> value = ToInt16(std::floor(*number))) return value;
    return Fail<int16_t>(error, fmt::format("'{}' does not fit a 16-bit integer", text));
}

std::optional<bool> TextToBoolean(std::string_view text, std::string* error) {
    const std::string_view body = TrimBlanks(text);
    if (EqualsNoCase(body, "True")) return true;
    if (EqualsNoCase(body, "False")) return false;
    // The words are tried before the number. TextToNumber gets no error slot, so its message is
    // dropped; "0.5" gives true.
    if (const std::optional<double> number = TextToNumber(body)) return *number != 0.0;
    return Fail<bool>(error, fmt::format("'{}' is neither True nor False", text));
}

}  // namespace tovrik
