// SPDX-License-Identifier: GPL-3.0-or-later
// Narrowing of computed values to single precision and whole numbers, for every double.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/wholenumbers.h"

namespace tarvenix {
namespace {

// A quiet NaN: nearestInt and nearestInt32 part ways on it, and toSingle and roundHalfAway must
// pass it through.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// nearestInt (pixels) and nearestInt32 (the program's 32-bit values) round alike; they
// differ only for not a number.
TEST(WholeNumbers, NearestIntRoundsHalfToEvenAndSaturates) {
    // Ties go to the even neighbour (2.5 → 2, 3.5 → 4), while values just past a half follow the
    // nearer whole number (2.5000000000000004 → 3). Anything beyond the int32 range, infinities
    // included, clamps to INT32_MAX or INT32_MIN.
    const struct {
        double value;
        std::int32_t expected;
    } cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {-0.5, 0},
        {1.5, 2},
        {30.5, 30},
        {31.5, 32},
        {-30.5, -30},
        {-31.5, -32},
        {30.4, 30},
        {30.6, 31},
        {-1.2, -1},
        {-1.7, -2},
        {0.49999999999999994, 0},
        {2.5000000000000004, 3},
        {112.66666412353516, 113},
        {2147483646.5, 2147483646},
        {2147483647.4, INT32_MAX},
        {2147483647.5, INT32_MAX},
        {-2147483647.5, INT32_MIN},
        {-2147483648.4, INT32_MIN},
        {-2147483648.5, INT32_MIN},
        {4503599627370495.5, INT32_MAX},
        {4503599627370497.0, INT32_MAX},
        {1e300, INT32_MAX},
        {-1e300, INT32_MIN},
        {inf, INT32_MAX},
        {-inf, INT32_MIN},
    };
    // Each case is checked against both functions, so the two must agree on every listed value
    // that is a number.
    for (const auto& c : cases) {
        EXPECT_EQ(nearestInt(c.value), c.expected) << c.value;
        EXPECT_EQ(nearestInt32(c.value), c.expected) << c.value;
    }
    // A position far outside every picture; a value of 0.
    EXPECT_EQ(nearestInt(nan), INT32_MIN);
    EXPECT_EQ(nearestInt32(nan), 0);
}

TEST(WholeNumbers, ToSingleOverflowsToInfinityLikeIeee) {
    const float flMax = std::numeric_limits<float>::max();
    const float flInf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(toSingle(0.1), 0.1f);
    EXPECT_EQ(toSingle(-0.2), -0.2f);
    EXPECT_EQ(toSingle(3.4028235e38), flMax);  // above FLT_MAX, below the halfway to 2^128
    // This lies exactly halfway between FLT_MAX and 2^128. The tie rounds to the even neighbour,
    // 2^128, so the result overflows to infinity.
    EXPECT_EQ(toSingle(0x1.ffffffp127), flInf);
    EXPECT_EQ(toSingle(1e300), flInf);
    EXPECT_EQ(toSingle(-1e300), -flInf);
    EXPECT_TRUE(std::isnan(toSingle(nan)));
}

TEST(WholeNumbers, Low32BitsWrap) {
    // 4294967326 is 2^32 + 30, so its low 32 bits leave 30. 2^31 wraps to INT32_MIN, and INT64_MIN
    // has all low 32 bits zero.
    EXPECT_EQ(low32Bits(4294967326), 30);
    EXPECT_EQ(low32Bits(2147483648), INT32_MIN);
    EXPECT_EQ(low32Bits(-1), -1);
    EXPECT_EQ(low32Bits(INT64_MIN), 0);
}

TEST(WholeNumbers, RoundHalfAwayFromZero) {
    const float flInf = std::numeric_limits<float>::infinity();
    // Unlike nearestInt, halves here go away from zero (2.5 → 3, -40.5 → -41), and infinity comes
    // back unchanged.
    const struct {
        float value;
        float expected;
    } cases[] = {
        {40.5f, 41.0f}, {-40.5f, -41.0f}, {0.4f, 0.0f},   {-0.4f, 0.0f},
        {2.5f, 3.0f},   {40.4f, 40.0f},   {40.6f, 41.0f}, {flInf, flInf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfAway(c.value), c.expected) << c.value;
    EXPECT_TRUE(std::isnan(roundHalfAway(std::numeric_limits<float>::quiet_NaN())));
}

}  // namespace
}  // namespace tarvenix
