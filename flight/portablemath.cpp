// SPDX-License-Identifier: GPL-3.0-or-later
// Double-double evaluation of sin, cos, tan and exp from IEEE double operations alone.
// Apart from floor and fabs, which are exact everywhere, no C library function is used.
#include "flight/portablemath.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvenix::portable {

namespace {

// hi + lo with |lo| <= ulp(hi) / 2 (hi is the value rounded to a double): 106 bits.
struct Double2 {
    double hi;
    double lo;
};

// Exact a + b when |a| >= |b| or a is 0.
Double2 quickTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// Exact a + b.
Double2 twoSum(double a, double b) {
    const double s = a + b;
    const double bPart = s - a;
    return {s, (a - (s - bPart)) + (b - bPart)};
}

// Veltkamp's split into two halves of 26 bits each; exact for |a| below 2^995.
Double2 split(double a) {
    constexpr double factor = 134217729.0;  // 2^27 + 1
    const double t = factor * a;
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// Dekker's exact product: no fused multiply-add needed.
Double2 twoProduct(double a, double b) {
    const double p = a * b;
    const Double2 x = split(a);
    const Double2 y = split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Double2 add(Double2 a, Double2 b) {
    Double2 s = twoSum(a.hi, b.hi);
    const Double2 t = twoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = quickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return quickTwoSum(s.hi, s.lo);
}

Double2 negate(Double2 a) {
    return {-a.hi, -a.lo};
}

Double2 mul(Double2 a, Double2 b) {
    Double2 p = twoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return quickTwoSum(p.hi, p.lo);
}

Double2 mul(Double2 a, double b) {
    Double2 p = twoProduct(a.hi, b);
    p.lo += a.lo * b;
    return quickTwoSum(p.hi, p.lo);
}

// Three quotient digits, each from the remainder of the ones before.
Double2 div(Double2 a, Double2 b) {
    const double q1 = a.hi / b.hi;
    Double2 r = add(a, negate(mul(b, q1)));
    const double q2 = r.hi / b.hi;
    r = add(r, negate(mul(b, q2)));
    const double q3 = r.hi / b.hi;
    return add(quickTwoSum(q1, q2), Double2{q3, 0.0});
}

Double2 div(Double2 a, double b) {
    return div(a, Double2{b, 0.0});
}

// 2^e for e from -1022 to 1023, built from its bits.
double powerOfTwo(int e) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

// The sum of a series' terms, smallest first.
template <std::size_t n>
Double2 sumBackwards(const std::array<Double2, n>& terms) {
    Double2 sum{0.0, 0.0};
    for (std::size_t i = n; i-- > 0;) {
        sum = add(sum, terms[i]);
    }
    return sum;
}

// Taylor series for |r| <= pi/4: the 16th terms are below 2^-120 of the sums.
constexpr std::size_t seriesTerms = 16;

Double2 sinSeries(Double2 r) {
    const Double2 r2 = mul(r, r);
    std::array<Double2, seriesTerms> terms;
    terms[0] = r;
    for (std::size_t n = 1; n < seriesTerms; ++n) {
        const auto k = static_cast<double>(2 * n);
        terms[n] = div(mul(terms[n - 1], r2), -(k * (k + 1.0)));
    }
    return sumBackwards(terms);
}

Double2 cosSeries(Double2 r) {
    const Double2 r2 = mul(r, r);
    std::array<Double2, seriesTerms> terms;
    terms[0] = {1.0, 0.0};
    for (std::size_t n = 1; n < seriesTerms; ++n) {
        const auto k = static_cast<double>(2 * n);
        terms[n] = div(mul(terms[n - 1], r2), -((k - 1.0) * k));
    }
    return sumBackwards(terms);
}

// The first 1,280 bits of the fraction of 2/pi (which is below 1), most significant first:
// enough for the largest double's exponent, 53 bits of mantissa and 192 bits to spare.
constexpr std::array<std::uint32_t, 40> twoOverPiBits = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D};

constexpr Double2 piOverTwo = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr double piOverFour = 0x1.921fb54442d18p-1;  // just below pi/4

// x = quadrant * pi/2 + r with |r| <= pi/4.
struct Reduced {
    unsigned quadrant;  // modulo 4
    Double2 r;
};

// Payne and Hanek's reduction of a positive finite x above pi/4: x * 2/pi in fixed point,
// from just those bits of 2/pi that reach the last two integer bits and 192 fraction
// bits. The closest a double comes to a multiple of pi/2 is about 2^-61, so even then
// over 120 bits of r are right.
Reduced reduceLarge(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    const int exponent = static_cast<int>(bits >> 52) - 1075;  // x = mantissa * 2^exponent
    // Bits of 2/pi before the first word taken make multiples of 4 once multiplied.
    const int firstWord = exponent >= 2 ? (exponent - 2) / 32 : 0;
    constexpr int wordsTaken = 9;

    // product = mantissa * (words firstWord .. firstWord + 8), little-endian 32-bit limbs.
    std::array<std::uint32_t, wordsTaken + 2> product{};
    const std::uint64_t mantissaLow = mantissa & 0xFFFFFFFFu;
    const std::uint64_t mantissaHigh = mantissa >> 32;
    for (int i = 0; i < wordsTaken; ++i) {
        const std::uint64_t word = twoOverPiBits[firstWord + wordsTaken - 1 - i];
        std::uint64_t t = word * mantissaLow + product[i];
        product[i] = static_cast<std::uint32_t>(t);
        t = word * mantissaHigh + product[i + 1] + (t >> 32);
        product[i + 1] = static_cast<std::uint32_t>(t);
        std::uint64_t carry = t >> 32;
        for (int k = i + 2; carry != 0 && k < wordsTaken + 2; ++k) {
            t = product[k] + carry;
            product[k] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    // The 32 bits of the product from bit `position` up.
    auto chunk = [&product](int position) {
        const int limb = position / 32;
        const int shift = position % 32;
        std::uint64_t value = product[limb] >> shift;
        if (shift != 0 && limb + 1 < wordsTaken + 2) {
            value |= static_cast<std::uint64_t>(product[limb + 1]) << (32 - shift);
        }
        return static_cast<std::uint32_t>(value);
    };

    // Between 255 and 341 bits of the product lie below its binary point.
    const int fractionBits = 32 * (firstWord + wordsTaken) - exponent;
    auto quadrant = static_cast<unsigned>(chunk(fractionBits) & 3u);
    std::array<std::uint32_t, 6> fraction;  // most significant first
    for (int j = 0; j < 6; ++j) {
        fraction[j] = chunk(fractionBits - 32 * (j + 1));
    }
    // A fraction of one half or more belongs to the next quadrant, as 1 - fraction below it.
    const bool below = (fraction[0] & 0x80000000u) != 0;
    if (below) {
        ++quadrant;
        std::uint64_t carry = 1;
        for (int j = 5; j >= 0; --j) {
            const std::uint64_t t = static_cast<std::uint32_t>(~fraction[j]) + carry;
            fraction[j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    Double2 f{0.0, 0.0};
    for (int j = 5; j >= 0; --j) {
        f = add(f, Double2{static_cast<double>(fraction[j]) * powerOfTwo(-32 * (j + 1)), 0.0});
    }
    const Double2 r = mul(f, piOverTwo);
    return {quadrant & 3u, below ? negate(r) : r};
}

Reduced reduce(double x) {
    if (x <= piOverFour) {
        return {0u, {x, 0.0}};
    }
    return reduceLarge(x);
}

// Below this size sin x and tan x round to x and cos x to 1.
constexpr double tinyAngle = 0x1p-30;

}  // namespace

double sin(double x) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double size = std::fabs(x);
    if (size < tinyAngle) {
        return x;
    }
    const Reduced reduced = reduce(size);
    Double2 value = (reduced.quadrant & 1u) != 0 ? cosSeries(reduced.r) : sinSeries(reduced.r);
    if ((reduced.quadrant & 2u) != 0) {
        value = negate(value);
    }
    return x < 0.0 ? -value.hi : value.hi;
}

double cos(double x) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double size = std::fabs(x);
    if (size < tinyAngle) {
        return 1.0;
    }
    const Reduced reduced = reduce(size);
    Double2 value = (reduced.quadrant & 1u) != 0 ? sinSeries(reduced.r) : cosSeries(reduced.r);
    if (reduced.quadrant == 1u || reduced.quadrant == 2u) {
        value = negate(value);
    }
    return value.hi;
}

double tan(double x) {
    if (!std::isfinite(x)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double size = std::fabs(x);
    if (size < tinyAngle) {
        return x;
    }
    const Reduced reduced = reduce(size);
    const Double2 s = sinSeries(reduced.r);
    const Double2 c = cosSeries(reduced.r);
    const Double2 value = (reduced.quadrant & 1u) != 0 ? negate(div(c, s)) : div(s, c);
    return x < 0.0 ? -value.hi : value.hi;
}

double exp(double x) {
    if (std::isnan(x)) {
        return x;
    }
    if (x > 709.79) {  // beyond log(largest double)
        return std::numeric_limits<double>::infinity();
    }
    if (x < -745.14) {  // below log(half the smallest subnormal)
        return 0.0;
    }
    // x = k ln2 + r with |r| <= ln2 / 2; ln2 in three parts, the first of 42 bits so that
    // k times it is exact.
    constexpr double inverseLn2 = 0x1.71547652b82fep+0;
    constexpr double ln2High = 0x1.62e42fefa3800p-1;
    constexpr double ln2Middle = 0x1.ef35793c76730p-45;
    constexpr double ln2Low = 0x1.f97b57a079a19p-103;
    const double k = std::floor(x * inverseLn2 + 0.5);
    Double2 r = twoSum(x, -(k * ln2High));
    r = add(r, negate(twoProduct(k, ln2Middle)));
    r = add(r, Double2{-(k * ln2Low), 0.0});

    // Taylor series: the 28th term is below 2^-120 for |r| <= ln2 / 2.
    std::array<Double2, 28> terms;
    terms[0] = {1.0, 0.0};
    for (std::size_t n = 1; n < terms.size(); ++n) {
        terms[n] = div(mul(terms[n - 1], r), static_cast<double>(n));
    }
    const Double2 e = sumBackwards(terms);  // between 0.7 and 1.42

    const int scale = static_cast<int>(k);
    if (scale > -1022) {
        // A normal result (or an overflow to infinity): scaling hi, already rounded, is exact.
        if (scale > 1023) {
            return e.hi * powerOfTwo(1023) * powerOfTwo(scale - 1023);
        }
        return e.hi * powerOfTwo(scale);
    }
    // A subnormal result is a whole multiple of 2^-1074: round e * 2^(scale + 1074) to a
    // whole number once, using lo where hi lies exactly half-way.
    const double t = e.hi * powerOfTwo(scale + 1074);
    const double tLow = e.lo * powerOfTwo(scale + 1074);
    const double whole = std::floor(t);
    const double part = t - whole;
    bool up = part > 0.5;
    if (part == 0.5) {
        up = tLow > 0.0 || (tLow == 0.0 && static_cast<std::int64_t>(whole) % 2 != 0);
    }
    return (up ? whole + 1.0 : whole) * powerOfTwo(-1022) * powerOfTwo(-52);
}

}  // namespace tarvenix::portable
