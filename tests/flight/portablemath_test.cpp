// SPDX-License-Identifier: GPL-3.0-or-later
// The portable sine, cosine, tangent and exponential against correctly rounded values
// (computed once with 4,000-bit arithmetic). Each table holds everyday arguments, the
// hardest cases of argument reduction, arguments where glibc's result is a unit in the
// last place off and arguments where MinGW-w64's is: whatever the system, these bits.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "flight/portablemath.h"

namespace tarvenix {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

struct Case {
    double x;
    double expected;
};

// Bits, so that -0 and 0 differ and a failure shows both values exactly.
void expectBits(double (*function)(double), const char* name, const Case& c) {
    const double got = function(c.x);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.expected))
        << name << "(" << std::hexfloat << c.x << ") = " << got << ", not " << c.expected;
}

TEST(PortableMath, SineIsCorrectlyRounded) {
    // 6.5 degrees, 1, -1, just below and above pi/4, pi/2, pi, 1e22, the double nearest to
    // a multiple of pi/2, the largest double, -1e300, two tiny ones; the small angles whose
    // sine is no longer the angle itself (2^-21, 2^-25) and both sides of the size below
    // which the angle is returned unchanged (2^-30); then two arguments where glibc and two
    // where MinGW-w64 give another last bit.
    const Case cases[] = {
        {0x1.d0ad2c7c63f7dp-4, 0x1.cfae2c4ef6cf5p-4},
        {0x1.0000000000000p+0, 0x1.aed548f090ceep-1},
        {-0x1.0000000000000p+0, -0x1.aed548f090ceep-1},
        {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1},
        {0x1.921fb54442d19p-1, 0x1.6a09e667f3bcdp-1},
        {0x1.921fb54442d18p+0, 0x1.0000000000000p+0},
        {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53},
        {0x1.0f0cf064dd592p+73, -0x1.b453ab76bf397p-1},
        {0x1.6ac5b262ca1ffp+849, 0x1.0000000000000p+0},
        {0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8},
        {-0x1.7e43c8800759cp+996, 0x1.a2c16b010e385p-1},
        {0x1.0000000000000p-31, 0x1.0000000000000p-31},
        {0x0.0000000000001p-1022, 0x0.0000000000001p-1022},
        {0x1.0000000000000p-21, 0x1.ffffffffffeabp-22},
        {0x1.0000000000000p-25, 0x1.fffffffffffffp-26},
        {0x1.fffffffffffffp-31, 0x1.fffffffffffffp-31},
        {0x1.0000000000000p-30, 0x1.0000000000000p-30},
        {0x1.0000000000001p-30, 0x1.0000000000001p-30},
        {0x1.9d3a0900d9dd8p-2, 0x1.921a2f7065d7fp-2},
        {0x1.fc2987b44bd80p-2, 0x1.e78f73057cc05p-2},
        {0x1.f6c20864607e8p-2, 0x1.e2cd1b32525c9p-2},
        {-0x1.1d616f370a0f8p+0, -0x1.cbad92c4ad7ffp-1},
    };
    for (const Case& c : cases) {
        expectBits(portable::sin, "sin", c);
        expectBits(portable::sin, "sin", {-c.x, -c.expected});
    }
}

TEST(PortableMath, CosineIsCorrectlyRounded) {
    // The arguments of the sine above (2^-26 the largest power of two whose cosine is not
    // 1), with glibc's and MinGW-w64's misses for cosine.
    const Case cases[] = {
        {0x1.d0ad2c7c63f7dp-4, 0x1.fcb57344b6c57p-1},
        {0x1.0000000000000p+0, 0x1.14a280fb5068cp-1},
        {-0x1.0000000000000p+0, 0x1.14a280fb5068cp-1},
        {0x1.921fb54442d18p-1, 0x1.6a09e667f3bcdp-1},
        {0x1.921fb54442d19p-1, 0x1.6a09e667f3bccp-1},
        {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54},
        {0x1.921fb54442d18p+1, -0x1.0000000000000p+0},
        {0x1.0f0cf064dd592p+73, 0x1.0be2cef01c8f4p-1},
        {0x1.6ac5b262ca1ffp+849, -0x1.14ae72e6ba22fp-61},
        {0x1.fffffffffffffp+1023, -0x1.fffe62ecfab75p-1},
        {-0x1.7e43c8800759cp+996, -0x1.2699022adc4c1p-1},
        {0x1.0000000000000p-31, 0x1.0000000000000p+0},
        {0x0.0000000000001p-1022, 0x1.0000000000000p+0},
        {0x1.0000000000000p-21, 0x1.ffffffffffc00p-1},
        {0x1.0000000000000p-26, 0x1.fffffffffffffp-1},
        {0x1.fffffffffffffp-31, 0x1.0000000000000p+0},
        {0x1.0000000000000p-30, 0x1.0000000000000p+0},
        {0x1.0000000000001p-30, 0x1.0000000000000p+0},
        {0x1.0934526ffbf74p+5, -0x1.4e03cb79bf0e1p-3},
        {-0x1.70a7c4ffccb11p+6, -0x1.f6b3d3115cafbp-2},
        {0x1.9219c01d184f2p+0, 0x1.7d49ca97c9922p-14},
        {0x1.76b461b907a24p+0, 0x1.b5de9d08c0ecbp-4},
    };
    for (const Case& c : cases) {
        expectBits(portable::cos, "cos", c);
        expectBits(portable::cos, "cos", {-c.x, c.expected});
    }
}

TEST(PortableMath, TangentIsCorrectlyRounded) {
    // The arguments of the sine above, with glibc's and MinGW-w64's misses for tangent.
    const Case cases[] = {
        {0x1.d0ad2c7c63f7dp-4, 0x1.d2ae24f816417p-4},
        {0x1.0000000000000p+0, 0x1.8eb245cbee3a6p+0},
        {-0x1.0000000000000p+0, -0x1.8eb245cbee3a6p+0},
        {0x1.921fb54442d18p-1, 0x1.fffffffffffffp-1},
        {0x1.921fb54442d19p-1, 0x1.0000000000001p+0},
        {0x1.921fb54442d18p+0, 0x1.d02967c31cdb5p+53},
        {0x1.921fb54442d18p+1, -0x1.1a62633145c07p-53},
        {0x1.0f0cf064dd592p+73, -0x1.a0f79c1b6b257p+0},
        {0x1.6ac5b262ca1ffp+849, -0x1.d9ba9a7975636p+60},
        {0x1.fffffffffffffp+1023, -0x1.4530cfe729484p-8},
        {-0x1.7e43c8800759cp+996, -0x1.6be411f37ac77p+0},
        {0x1.0000000000000p-31, 0x1.0000000000000p-31},
        {0x0.0000000000001p-1022, 0x0.0000000000001p-1022},
        {0x1.0000000000000p-21, 0x1.0000000000155p-21},
        {0x1.0000000000000p-25, 0x1.0000000000001p-25},
        {0x1.fffffffffffffp-31, 0x1.fffffffffffffp-31},
        {0x1.0000000000000p-30, 0x1.0000000000000p-30},
        {0x1.0000000000001p-30, 0x1.0000000000001p-30},
        {-0x1.c32fee4838640p+4, 0x1.345236e63b7ddp-4},
        {0x1.d560909acca78p-1, 0x1.4df099aa8d1d1p+0},
        {-0x1.46cac1dcdb72fp+0, -0x1.a65a8b7b94b51p+1},
        {0x1.7169778bcfab8p-1, 0x1.c26d287f25011p-1},
    };
    for (const Case& c : cases) {
        expectBits(portable::tan, "tan", c);
        expectBits(portable::tan, "tan", {-c.x, -c.expected});
    }
}

TEST(PortableMath, ExponentialIsCorrectlyRounded) {
    // 0, 1, -1, a tiny argument, the air-density exponent at 100 m, two of glibc's and two
    // of MinGW-w64's misses; then the edges: largest finite, overflow, subnormal results,
    // the smallest subnormal, underflow to 0.
    const Case cases[] = {
        {0x0.0p+0, 0x1.0000000000000p+0},
        {0x1.0000000000000p+0, 0x1.5bf0a8b145769p+1},
        {-0x1.0000000000000p+0, 0x1.78b56362cef38p-2},
        {0x1.79ca10c924223p-67, 0x1.0000000000000p+0},
        {-0x1.bfe2d0e786030p-9, 0x1.fe40e0dc7d160p-1},
        {0x1.4f69f44a88880p+5, 0x1.66e9eb16414f4p+60},
        {0x1.f3e9e7901a240p+8, 0x1.2acaeb9cb7f43p+721},
        {0x1.eaf15637a10cep-2, 0x1.9d7b5c972bc31p+0},
        {0x1.fbc4f6b760034p-2, 0x1.a4551ca236a8bp+0},
        {0x1.62e3d70a3d70ap+9, 0x1.fe9ce5c4c52b4p+1023},
        {0x1.62e51eb851eb8p+9, infinity},
        {-0x1.6240000000000p+9, 0x0.e6cf6d08897acp-1022},
        {-0x1.7200000000000p+9, 0x0.0000000000055p-1022},
        {-0x1.7490a3d70a3d7p+9, 0x0.0000000000001p-1022},
        {-0x1.7491eb851eb85p+9, 0x0.0p+0},
        {-0x1.f400000000000p+9, 0x0.0p+0},
        {0x1.f400000000000p+9, infinity},
    };
    for (const Case& c : cases) {
        expectBits(portable::exp, "exp", c);
    }
}

TEST(PortableMath, SpecialArguments) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double x : {infinity, -infinity, nan}) {
        EXPECT_TRUE(std::isnan(portable::sin(x))) << x;
        EXPECT_TRUE(std::isnan(portable::cos(x))) << x;
        EXPECT_TRUE(std::isnan(portable::tan(x))) << x;
    }
    EXPECT_TRUE(std::signbit(portable::sin(-0.0)));
    EXPECT_TRUE(std::signbit(portable::tan(-0.0)));
    EXPECT_EQ(portable::cos(-0.0), 1.0);
    EXPECT_EQ(portable::exp(infinity), infinity);
    EXPECT_EQ(portable::exp(-infinity), 0.0);
    EXPECT_TRUE(std::isnan(portable::exp(nan)));
}

}  // namespace
}  // namespace tarvenix
