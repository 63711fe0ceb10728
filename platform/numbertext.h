// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between numbers and texts. The decimal point is always "." and nothing
// here depends on the system locale; no function keeps state, so any thread may call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvenix {

// Values that are not finite, written alike in fields and in the settings file.

// "+Infinity", "-Infinity" or "NaN" for a value that is not finite; empty for a finite one.
std::string_view nonFiniteText(double value);

// The value of a whole text that is "+Infinity", "-Infinity" or "NaN", in any case; nothing
// for every other text.
std::optional<double> parseNonFiniteText(std::string_view text);

// Equal when A to Z are taken for a to z. No other byte folds, so bytes of UTF-8 sequences
// never match each other by accident.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Field texts.

// "+Infinity", "-Infinity", "NaN", else the value widened to double in fixed notation
// with `decimals` digits (clamped to 0..512), correctly rounded from its exact binary
// value; -0 is written as 0.
std::string formatDecimals(float value, int decimals);

// Decimal digits, "-" before negatives.
std::string formatInteger(std::int64_t value);

// "+Infinity", "-Infinity", "NaN" (any case, whole text) give those values; otherwise the
// longest prefix of: white space, optional sign, digits with at most one ".", optional
// exponent. Read as double, narrowed to float. No number gives 0.
float parseFloat(std::string_view text);

// Blanks and tabs, one optional sign, then "$" hex digits, "%" binary digits or
// decimal digits. Wraps modulo 2^64; no digits give 0.
std::int64_t parseInteger(std::string_view text);

// Every occurrence of `find`, left to right without overlap. An empty `find` changes nothing.
std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement);

// Settings-file value texts, as the C library's conversions give them in the C locale.

// "%.64g": with glibc the exact decimal expansion of the double.
std::string formatGeneral64(double value);

// "%f" with `decimals` digits (six for the settings file).
std::string formatFixed(double value, int decimals = 6);

// atof as glibc reads: leading white space, sign, then a decimal number, "0x" and a
// hexadecimal number (no sign, "inf" or "nan" after the "x"), "inf", "infinity", or "nan"
// with an optional "(payload)", in any case; the rest ignored. Nothing readable gives +0
// whatever the sign; "0x" without a hexadecimal digit reads as the "0", sign kept.
double parseCDouble(std::string_view text);

// strtol with base 10, as glibc's atoi calls it: leading white space, sign, decimal
// digits, saturating at the ends of the 64-bit long. atoi keeps the low 32 bits of this.
std::int64_t parseCInteger(std::string_view text);

}  // namespace tarvenix
