// SPDX-License-Identifier: GPL-3.0-or-later
// Narrowing of computed values to single precision, whole numbers, pixel positions and
// counts, defined for every double: not a number, infinities and out-of-range values
// included. The one home of every rounding rule the program uses.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvenix {

// The double rounded to single precision, to nearest with ties to even; magnitudes that
// round beyond the single-precision range give infinities, as IEEE arithmetic has it,
// without relying on the out-of-range conversion that C++ leaves undefined.
constexpr float toSingle(double value) {
    // Halfway between FLT_MAX and 2^128: from here on the rounding goes to infinity.
    constexpr double overflow = 0x1.ffffffp127;
    if (value >= overflow)
        return std::numeric_limits<float>::infinity();
    if (value <= -overflow)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// The nearest 32-bit integer, a value exactly halfway going to the even neighbour (2.5
// gives 2, 3.5 gives 4), whatever the floating-point environment. Values beyond the 32-bit
// range, infinities included, saturate at its ends; not a number gives `ifNotANumber`,
// by default INT32_MIN, a position far outside every picture, so that nothing computed
// from a non-number lands on the canvas. No input converts out of range (UBSan's
// float-cast-overflow stays quiet).
constexpr std::int32_t nearestInt(
    double value, std::int32_t ifNotANumber = std::numeric_limits<std::int32_t>::min()) {
    if (!(value == value))
        return ifNotANumber;
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    // Inside this range the whole part and the difference below are exact.
    const double whole = static_cast<double>(static_cast<std::int64_t>(value));  // toward 0
    const double below = whole > value ? whole - 1.0 : whole;                    // floor
    const double fraction = value - below;
    const auto low = static_cast<std::int64_t>(below);
    const bool up = fraction > 0.5 || (fraction == 0.5 && (low & 1) != 0);
    return static_cast<std::int32_t>(up ? low + 1 : low);
}

// nearestInt for the program's 32-bit values rather than pixels: a computed value need not
// be a number (a pasted "nan", a sight setting of a runaway angle), and one that is not
// gives 0.
constexpr std::int32_t nearestInt32(double value) {
    return nearestInt(value, 0);
}

// The low 32 bits of a parsed integer, as the program's 32-bit values keep it.
constexpr std::int32_t low32Bits(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Nearest whole number, halves away from zero: floor(x + 0.5) for x > 0, else ceil(x - 0.5).
inline float roundHalfAway(float value) {
    const double x = static_cast<double>(value);
    return static_cast<float>(x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5));
}

}  // namespace tarvenix
