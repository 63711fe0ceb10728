// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/numbertext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tarvenix {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// White space as the C library's isspace knows it in the C locale.
bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Takes one optional "+" or "-" at `i`; true for "-".
bool readSign(std::string_view text, std::size_t& i) {
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        return text[i++] == '-';
    }
    return false;
}

// Length of the digits, optional ".", digits and optional exponent starting at `pos`;
// 0 when there is no digit before the exponent.
std::size_t decimalNumberLength(std::string_view s, std::size_t pos) {
    std::size_t i = pos;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i]))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    return i - pos;
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// For a number that from_chars found out of range (`number` is the text it matched, with
// no sign): true when it overflowed, false when it underflowed. Out of range means a
// magnitude beyond 10^300 or below 10^-300, so the place of the first significant digit
// and the exponent are enough to tell the two apart. Hexadecimal digits count four binary
// places each against a binary exponent.
bool overflowed(std::string_view number, bool hexadecimal) {
    const std::size_t e = number.find_first_of(hexadecimal ? "pP" : "eE");
    const std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view ex = number.substr(e + 1);
        const bool negative = !ex.empty() && ex.front() == '-';
        if (!ex.empty() && (ex.front() == '+' || ex.front() == '-'))
            ex.remove_prefix(1);
        for (char c : ex) {
            exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000LL);
        }
        if (negative)
            exponent = -exponent;
    }
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos)
        return false;  // all zeros: never out of range, but zero either way
    const std::size_t point = mantissa.find('.');
    const std::size_t wholeDigits = point == std::string_view::npos ? mantissa.size() : point;
    // Places of the first significant digit before (positive) or after the point.
    const long long place = first < wholeDigits ? static_cast<long long>(wholeDigits - first)
                                                : -static_cast<long long>(first - wholeDigits - 1);
    return exponent + (hexadecimal ? 4 * place : place) > 0;
}

// Reads a decimal number (no sign) that decimalNumberLength has measured, correctly
// rounded to double. from_chars accepts neither a leading "." with nothing before it in
// every library version nor "1." consistently, so the text is normalised first.
double readDecimal(std::string_view number) {
    std::string text;
    text.reserve(number.size() + 2);
    if (!number.empty() && number.front() == '.')
        text.push_back('0');
    text.append(number);
    double value = 0.0;
    auto [ptr, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Overflow gives infinity and underflow zero, as strtod does; the sign is added
        // by the caller.
        return overflowed(text, false) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

// The C library's hexadecimal number after "0x": hexadecimal digits with at most one
// ".", an optional binary exponent ("p", sign, decimal digits), correctly rounded. Unlike
// from_chars alone it takes no sign and no "inf" or "nan" here, so "0x-8" reads as the
// zero before the "x". No sign; the caller adds it.
double readHexadecimal(std::string_view hex) {
    const bool startsNumber =
        !hex.empty() &&
        (isHexDigit(hex[0]) || (hex[0] == '.' && hex.size() > 1 && isHexDigit(hex[1])));
    if (!startsNumber)
        return 0.0;
    double value = 0.0;
    auto [ptr, ec] =
        std::from_chars(hex.data(), hex.data() + hex.size(), value, std::chars_format::hex);
    if (ec == std::errc::result_out_of_range) {
        const std::string_view matched = hex.substr(0, static_cast<std::size_t>(ptr - hex.data()));
        return overflowed(matched, true) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return ec == std::errc() ? value : 0.0;
}

// "nan" followed by "(digits and letters)": the C library puts the number that the text
// in the parentheses spells (strtoull with base 0: "0x" hexadecimal, a leading "0" octal,
// else decimal; saturating) into the low 51 bits of the quiet NaN. Anything else in the
// parentheses, or none at all, gives the plain quiet NaN.
double readNaN(std::string_view afterNaN) {
    constexpr std::uint64_t quietNaN = 0x7FF8000000000000u;
    constexpr std::uint64_t payloadBits = 0x0007FFFFFFFFFFFFu;
    const double plain = std::bit_cast<double>(quietNaN);
    if (afterNaN.empty() || afterNaN.front() != '(')
        return plain;
    std::size_t end = 1;
    while (end < afterNaN.size() && (isDigit(afterNaN[end]) || afterNaN[end] == '_' ||
                                     (afterNaN[end] >= 'a' && afterNaN[end] <= 'z') ||
                                     (afterNaN[end] >= 'A' && afterNaN[end] <= 'Z')))
        ++end;
    if (end == afterNaN.size() || afterNaN[end] != ')')
        return plain;
    std::string_view digits = afterNaN.substr(1, end - 1);
    unsigned base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X') &&
        isHexDigit(digits[2])) {
        base = 16;
        digits.remove_prefix(2);
    } else if (!digits.empty() && digits[0] == '0') {
        base = 8;
    }
    std::uint64_t payload = 0;
    bool saturated = false;
    for (char c : digits) {
        unsigned digit;
        if (isDigit(c))
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'z')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'Z')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return plain;
        if (digit >= base)
            return plain;  // strtoull stops early: the text is no number
        if (payload > (std::numeric_limits<std::uint64_t>::max() - digit) / base)
            saturated = true;
        else
            payload = payload * base + digit;
    }
    if (saturated)
        payload = std::numeric_limits<std::uint64_t>::max();
    return std::bit_cast<double>(quietNaN | (payload & payloadBits));
}

std::string toCharsFixed(double value, int precision) {
    // The largest double has 309 integer digits; 512 decimals at most.
    std::array<char, 1024> buffer;
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::fixed, precision);
    if (ec != std::errc())
        return {};
    return std::string(buffer.data(), end);
}

constexpr std::string_view plusInfinity = "+Infinity";
constexpr std::string_view minusInfinity = "-Infinity";
constexpr std::string_view notANumber = "NaN";

}  // namespace

std::string_view nonFiniteText(double value) {
    if (std::isnan(value))
        return notANumber;
    if (std::isinf(value))
        return value > 0 ? plusInfinity : minusInfinity;
    return {};
}

std::optional<double> parseNonFiniteText(std::string_view text) {
    if (equalsIgnoringAsciiCase(text, plusInfinity))
        return std::numeric_limits<double>::infinity();
    if (equalsIgnoringAsciiCase(text, minusInfinity))
        return -std::numeric_limits<double>::infinity();
    if (equalsIgnoringAsciiCase(text, notANumber))
        return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string formatDecimals(float value, int decimals) {
    if (!std::isfinite(value))
        return std::string(nonFiniteText(value));
    decimals = std::clamp(decimals, 0, 512);
    if (value == 0.0f)
        value = 0.0f;  // -0 is shown as 0
    return toCharsFixed(static_cast<double>(value), decimals);
}

std::string formatInteger(std::int64_t value) {
    std::array<char, 24> buffer;
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    return std::string(buffer.data(), end);
}

float parseFloat(std::string_view text) {
    if (const std::optional<double> special = parseNonFiniteText(text))
        return static_cast<float>(*special);
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    const bool negative = readSign(text, i);
    std::size_t length = decimalNumberLength(text, i);
    if (length == 0)
        return 0.0f;
    double value = readDecimal(text.substr(i, length));
    return static_cast<float>(negative ? -value : value);
}

std::int64_t parseInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    const bool negative = readSign(text, i);
    // Unsigned arithmetic wraps modulo 2^64, which is the documented overflow behaviour.
    std::uint64_t value = 0;
    if (i < text.size() && text[i] == '$') {
        for (++i; i < text.size(); ++i) {
            char c = text[i];
            unsigned digit;
            if (isDigit(c))
                digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned>(c - 'A' + 10);
            else
                break;
            value = value * 16u + digit;
        }
    } else if (i < text.size() && text[i] == '%') {
        for (++i; i < text.size() && (text[i] == '0' || text[i] == '1'); ++i) {
            value = value * 2u + static_cast<unsigned>(text[i] - '0');
        }
    } else {
        for (; i < text.size() && isDigit(text[i]); ++i) {
            value = value * 10u + static_cast<unsigned>(text[i] - '0');
        }
    }
    if (negative)
        value = 0u - value;
    return static_cast<std::int64_t>(value);
}

std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
    if (find.empty())
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t hit = text.find(find, pos);
        if (hit == std::string_view::npos)
            break;
        result.append(text.substr(pos, hit - pos));
        result.append(replacement);
        pos = hit + find.size();
    }
    result.append(text.substr(pos));
    return result;
}

std::string formatGeneral64(double value) {
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    // The exact value of a double has at most 767 significant digits; "%.64g" asks for 64.
    std::array<char, 128> buffer;
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::general, 64);
    if (ec != std::errc())
        return {};
    return std::string(buffer.data(), end);
}

std::string formatFixed(double value, int decimals) {
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    return toCharsFixed(value, std::clamp(decimals, 0, 512));
}

double parseCDouble(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    const bool negative = readSign(text, i);
    std::string_view rest = text.substr(i);
    auto startsWithWord = [&](std::string_view word) {
        return rest.size() >= word.size() &&
               equalsIgnoringAsciiCase(rest.substr(0, word.size()), word);
    };
    double value = 0.0;
    if (startsWithWord("inf")) {
        value = std::numeric_limits<double>::infinity();
    } else if (startsWithWord("nan")) {
        value = readNaN(rest.substr(3));
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        // The "0" counts as a number even when no hexadecimal digit follows: the sign stays.
        value = readHexadecimal(rest.substr(2));
    } else {
        const std::size_t length = decimalNumberLength(text, i);
        if (length == 0)
            return 0.0;  // no number: the C library drops the sign with the rest
        value = readDecimal(text.substr(i, length));
    }
    return negative ? -value : value;
}

std::int64_t parseCInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    const bool negative = readSign(text, i);
    // strtol's long range, saturating at its ends.
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t limit = negative ? largest + 1u : largest;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const auto digit = static_cast<unsigned>(text[i] - '0');
        magnitude = magnitude > (limit - digit) / 10u ? limit : magnitude * 10u + digit;
    }
    return negative ? static_cast<std::int64_t>(0u - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

}  // namespace tarvenix
