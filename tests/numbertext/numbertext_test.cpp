// SPDX-License-Identifier: GPL-3.0-or-later
// Number texts: the edge cases in one table, run under the C locale and under a German one
// whose decimal separator is ",": the texts must not change.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/numbertext.h"

namespace tarvenix {
namespace {

// The positive and negative infinities in the tables below are this value and its negation.
constexpr float inf = std::numeric_limits<float>::infinity();
// Any comparison with NaN is false, so NaN results are checked with std::isnan, never with
// EXPECT_EQ. Negating this value in the tables flips only its sign bit.
const float nan = std::numeric_limits<float>::quiet_NaN();

// Windows names its locales differently and always has the German one.
#ifdef _WIN32
constexpr const char* germanLocale = "German_Germany.1252";
#else
// Must name an installed locale whose decimal point is ",", or SetUp stops each parameterised test
// under it.
constexpr const char* germanLocale = "de_DE.UTF-8";
#endif

// Fixture for the parameterised tests, whose parameter is a locale name. Each such test runs with
// that locale set for every category and leaves the C locale behind.
class NumberText : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        // setlocale returns null when the named locale is not installed. ASSERT_NE then ends the
        // test before any number text is checked, so a missing locale fails instead of running
        // under whatever locale was active.
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr)
            << "locale " << GetParam() << " is missing (scripts/install-deps generates it)";
        // A locale whose decimal point is "." would let every case below pass unproven.
        if (std::strcmp(GetParam(), germanLocale) == 0) {
            // Checked only for the German parameter. Under the C parameter the decimal point is
            // "." and there is nothing to prove.
            ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        }
    }
    // Restores the C locale so that later tests, including the non-parameterised reference tests,
    // never inherit the German one.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

// Each TEST_P below runs twice, once under "C" and once under the German locale, with identical
// expected texts.
INSTANTIATE_TEST_SUITE_P(Locales, NumberText, testing::Values("C", germanLocale));

// The rows show rounding to the requested decimals and "." regardless of locale. Negative zero
// prints without a sign, non-finite values print as the shared texts, and a negative decimal count
// acts as 0: 1.5 with -3 gives "2".
TEST_P(NumberText, FormatDecimals) {
    struct Case {
        // The float is printed from its exact binary value: 123456789.0f is really 123456792, and
        // 0.1f at 20 decimals shows its representation error.
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {3.05f, 2, "3.05"},
        {9.80665f, 4, "9.8067"},
        {-0.2f, 2, "-0.20"},
        {-0.0f, 2, "0.00"},
        {0.0f, 0, "0"},
        {65.0f, 2, "65.00"},
        {6.5f, 2, "6.50"},
        {18.5f, 2, "18.50"},
        {1.21f, 2, "1.21"},
        {inf, 2, "+Infinity"},
        {-inf, 2, "-Infinity"},
        {nan, 2, "NaN"},
        {-nan, 2, "NaN"},
        {1.5f, -3, "2"},
        {123456789.0f, 2, "123456792.00"},
        {3.4028235e38f, 0, "340282346638528859811704183484516925440"},
        {0.1f, 20, "0.10000000149011611938"},
    };
    for (const Case& c : cases) {
        // Streaming value and decimals names the failing row, since the loop reports every
        // mismatch.
        EXPECT_EQ(formatDecimals(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    }
    // 512 decimals at most: the digits are exact, so 1/2^149 shows its first 512.
    const std::string tiny = formatDecimals(std::numeric_limits<float>::denorm_min(), 1000);
    // The requested 1000 decimals are cut to 512, so the text is "0." plus 512 digits.
    EXPECT_EQ(tiny.size(), 2u + 512u);
    // 47 digits after "0.": 44 zeros, then 140, the start of the exact expansion of the smallest
    // denormal, about 1.4e-45.
    EXPECT_EQ(tiny.substr(0, 49), "0.00000000000000000000000000000000000000000000140");
}

// Against the C library's own "%f" in the C locale over many values and every decimal count
// the program uses.
TEST(NumberTextReference, FormatDecimalsGivesTheDigitsOfPrintf) {
    std::setlocale(LC_ALL, "C");
    // Fixed seed, so every run checks the same 20000 bit patterns.
    std::mt19937 random(42);
    std::uniform_int_distribution<std::uint32_t> bits;
    char buffer[700];
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t b = bits(random);
        float value;
        // Random bits reinterpreted as a float reach every exponent and denormals, which uniform
        // real values would rarely hit.
        std::memcpy(&value, &b, sizeof value);
        // Infinities, NaNs and both zeros are left out. Those texts differ from printf's and are
        // covered by the table above.
        if (!std::isfinite(value) || value == 0.0f)
            continue;
        for (int decimals : {0, 2, 4, 6}) {
            // Widening a float to double is exact, so printf prints the same value. The largest
            // float has 39 integer digits, well within the 700-byte buffer.
            std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
            // ASSERT stops at the first mismatch rather than reporting thousands of them.
            ASSERT_EQ(formatDecimals(value, decimals), buffer) << value;
        }
    }
}

TEST_P(NumberText, FormatInteger) {
    // Integers print as plain digits with a leading "-", and no grouping separators under either
    // locale.
    EXPECT_EQ(formatInteger(0), "0");
    EXPECT_EQ(formatInteger(-3), "-3");
    EXPECT_EQ(formatInteger(1000000), "1000000");
    // The most negative int64 has no positive counterpart, so its digits cannot come from negating
    // it first.
    EXPECT_EQ(formatInteger(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(formatInteger(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

// Reading stops at the first character that does not fit: "3,05" gives 3 and "1.2.3" gives 1.2,
// under either locale. Infinity needs an explicit sign in any letter case, so "infinity" and "inf"
// give 0. Hex gives 0 too, and "1e" or "1e+" keep the mantissa.
TEST_P(NumberText, ParseFloat) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"3,05", 3.0f},
        {" 2.5e1x", 25.0f},
        {"abc", 0.0f},
        {"", 0.0f},
        {"3.05", 3.05f},
        {"1.5", 1.5f},
        {"+Infinity", inf},
        {"+infinity", inf},
        {"-INFINITY", -inf},
        {"infinity", 0},
        {"inf", 0.0f},
        {"1e400", inf},
        {"-1e400", -inf},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"-.5e-1", -0.05f},
        {"1e", 1.0f},
        {"1e+", 1.0f},
        {"\t -3", -3.0f},
        {"+7", 7.0f},
        {"0x10", 0.0f},
        {"1.2.3", 1.2f},
        {"1e-50", 0.0f},
        {"-", 0.0f},
        {".", 0.0f},
        {"99999999999999999999", 1e20f},
        {"12.5", 12.5f},
        {"-3", -3.0f},
        {"0.1", 0.1f},
        {"1e-400", 0.0f},
        {"16777217", 16777216.0f},
    };
    for (const Case& c : cases) {
        // EXPECT_EQ on floats is exact, so each expected value is the nearest float: "16777217" is
        // 2^24 + 1, which a float cannot hold, and reads as 16777216.
        EXPECT_EQ(parseFloat(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_TRUE(std::isnan(parseFloat("nan")));
    EXPECT_TRUE(std::isnan(parseFloat("NaN")));
    // 5000 digits overflow to +infinity rather than failing.
    EXPECT_EQ(parseFloat(std::string(5000, '7')), inf);
    // -0 equals 0 under ==, so its sign is checked separately with signbit.
    EXPECT_TRUE(std::signbit(parseFloat("-0")));
}

// "$" starts hex and "%" binary digits, after an optional sign, as in "-$10" giving -16. A bad
// digit right after the prefix gives 0, as with "%2". Reading stops at ".", "e" or any non-digit.
// Only space and tab are skipped ahead, so "\n5" gives 0.
TEST_P(NumberText, ParseInteger) {
    struct Case {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {" -12abc", -12},
        {"$ff", 255},
        {"$FF", 255},
        {"%101", 5},
        {"10.5", 10},
        {"-$10", -16},
        {"$ffffffff", 4294967295},
        {"$FFFFFFFFFFFFFFFF", -1},
        {"18446744073709551617", 1},
        {"99999999999999999999", static_cast<std::int64_t>(7766279631452241919ULL)},
        {"", 0},
        {"abc", 0},
        {"+5", 5},
        {"\t7", 7},
        {"$", 0},
        {"%2", 0},
        {"--5", 0},
        {"\n5", 0},
        {"1e5", 1},
        {"-0", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

// Matches are replaced left to right without overlap, so "aaa" with "aa" to "b" gives "ba". An
// empty pattern leaves the text unchanged, and matching is case-sensitive.
TEST_P(NumberText, ReplaceAll) {
    EXPECT_EQ(replaceAll("1,5", ",", "."), "1.5");
    EXPECT_EQ(replaceAll("a,,b,", ",", "."), "a..b.");
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceAll("x", "", "y"), "x");
    EXPECT_EQ(replaceAll("", ",", "."), "");
    EXPECT_EQ(replaceAll("Abc", "a", "x"), "Abc");
}

// Settings-file texts: against the C library's "%.64g", "%f", atof and atoi in the C locale.
TEST_P(NumberText, SettingsValueTexts) {
    // Sixty-four significant digits reach the exact binary value of 3.05, which ends there, while
    // 6.5 is exact and prints short.
    EXPECT_EQ(formatGeneral64(3.05), "3.04999999999999982236431605997495353221893310546875");
    EXPECT_EQ(formatGeneral64(6.5), "6.5");
    EXPECT_EQ(formatFixed(65.0), "65.000000");
    // At six decimals the float error of -0.2f is rounded away.
    EXPECT_EQ(formatFixed(static_cast<double>(-0.2f)), "-0.200000");
    // 4e-7 rounds to zero at six decimals and shows no sign.
    EXPECT_EQ(formatFixed(4e-7), "0.000000");

    EXPECT_EQ(parseCDouble("90 m"), 90.0);
    // The settings reader uses "." under either locale, so the comma ends the number.
    EXPECT_EQ(parseCDouble("3,05"), 3.0);
    EXPECT_EQ(parseCDouble("abc"), 0.0);
    EXPECT_EQ(parseCDouble("+infinity"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseCDouble(" 3.05"), 3.05);
    // Hex floats are accepted here, unlike in parseFloat: 0x1.8p1 is 1.5 * 2 = 3.
    EXPECT_EQ(parseCDouble("-0x1.8p1"), -3.0);
    EXPECT_EQ(parseCInteger("90 m"), 90);
    EXPECT_EQ(parseCInteger(" -12"), -12);
    // The result is 64-bit, so a value above 32 bits is kept whole.
    EXPECT_EQ(parseCInteger("4294967297"), 4294967297);
}

// "%.64g" and "%f" as the C library prints them; glibc and MinGW-w64 print every digit
// exactly, so they agree.
TEST(NumberTextReference, SettingsNumbersPrintAsTheCLibraryPrintsThem) {
    std::setlocale(LC_ALL, "C");
    const double values[] = {3.05,
                             1.2,
                             0.00325,
                             0.0185,
                             9.80665,
                             0.0001,
                             6.5,
                             1e-5,
                             1e300,
                             -1e-300,
                             123456789012345678.0,
                             1e64,
                             1e63,
                             5e-324,
                             -0.0};
    // %f of 1e300 prints 301 integer digits, so the buffer allows for the widest value in the
    // table.
    char buffer[1200];
    for (double v : values) {
        std::snprintf(buffer, sizeof buffer, "%.64g", v);
        EXPECT_EQ(formatGeneral64(v), buffer);
        std::snprintf(buffer, sizeof buffer, "%f", v);
        EXPECT_EQ(formatFixed(v), buffer);
    }
}

// glibc's own readings, bit for bit (the sign of a zero and a NaN's payload count): no
// sign, "inf" or "nan" after "0x"; a sign before no number is dropped; integers beyond
// the long range saturate before atoi keeps their low 32 bits. The settings reader
// follows them on every system, so they are written down here as glibc gave them (strtod's
// bits, strtol's 64-bit long, atoi); where glibc is the C library it reads each text
// again. Other C libraries read some of them otherwise (MinGW's: no -0 for "-abc", other
// NaN payloads, a 32-bit long), which must not change the program's readings.
TEST(NumberTextReference, SettingsTextsReadAsGlibcReadsThem) {
    std::setlocale(LC_ALL, "C");
    // Fields per row: the text, the exact bits of the double read from it, its integer reading and
    // that integer's low 32 bits.
    const struct {
        std::string text;
        std::uint64_t bits;
        std::int64_t integer;
        std::int32_t lowInteger;
    } cases[] = {
        {"90 m", 0x4056800000000000ULL, 90, 90},
        {"3,05", 0x4008000000000000ULL, 3, 3},
        {"abc", 0x0000000000000000ULL, 0, 0},
        {"+infinity", 0x7FF0000000000000ULL, 0, 0},
        {" 3", 0x4008000000000000ULL, 3, 3},
        {"0x1p3", 0x4020000000000000ULL, 0, 0},
        {"0X1p4", 0x4030000000000000ULL, 0, 0},
        {"0X10", 0x4030000000000000ULL, 0, 0},
        {"-0XA", 0xC024000000000000ULL, 0, 0},
        {"0x1P-2", 0x3FD0000000000000ULL, 0, 0},
        {"-0X", 0x8000000000000000ULL, 0, 0},
        {"0x", 0x0000000000000000ULL, 0, 0},
        {"1e400", 0x7FF0000000000000ULL, 1, 1},
        {"-1e400", 0xFFF0000000000000ULL, -1, -1},
        {"1e-400", 0x0000000000000000ULL, 1, 1},
        {"-1e-400", 0x8000000000000000ULL, -1, -1},
        {"-nan", 0xFFF8000000000000ULL, 0, 0},
        {"  .5e1", 0x4014000000000000ULL, 0, 0},
        {"-.e1", 0x0000000000000000ULL, 0, 0},
        {"1e+", 0x3FF0000000000000ULL, 1, 1},
        {"\n\v\f\r\t 7", 0x401C000000000000ULL, 7, 7},
        {"0x1.8p1zz", 0x4008000000000000ULL, 0, 0},
        {"nanx", 0x7FF8000000000000ULL, 0, 0},
        {"INF", 0x7FF0000000000000ULL, 0, 0},
        {"+-1", 0x0000000000000000ULL, 0, 0},
        {"4.9e-324", 0x0000000000000001ULL, 4, 4},
        {"0x1p-2000", 0x0000000000000000ULL, 0, 0},
        {"0x-8", 0x0000000000000000ULL, 0, 0},
        {"-0x-8", 0x8000000000000000ULL, 0, 0},
        {"0xinf", 0x0000000000000000ULL, 0, 0},
        {"0xnan", 0x0000000000000000ULL, 0, 0},
        {"-0x", 0x8000000000000000ULL, 0, 0},
        {"-0x.", 0x8000000000000000ULL, 0, 0},
        {"0x.8", 0x3FE0000000000000ULL, 0, 0},
        {"-0xg", 0x8000000000000000ULL, 0, 0},
        {"-", 0x0000000000000000ULL, 0, 0},
        {"-abc", 0x0000000000000000ULL, 0, 0},
        {"- 5", 0x0000000000000000ULL, 0, 0},
        {"-0", 0x8000000000000000ULL, 0, 0},
        {"0x1p1024", 0x7FF0000000000000ULL, 0, 0},
        {"0x1.fffffffffffff8p1023", 0x7FF0000000000000ULL, 0, 0},
        {"0x1p-1075", 0x0000000000000000ULL, 0, 0},
        {"0x1.8p-1075", 0x0000000000000001ULL, 0, 0},
        {"0x" + std::string(300, 'f') + "p-100", 0x7FF0000000000000ULL, 0, 0},
        {"0x0." + std::string(300, '0') + "1p100", 0x0000000000000000ULL, 0, 0},
        {"0." + std::string(400, '0') + "1e500", 0x547D42AEA2879F2EULL, 0, 0},
        {"nan(123)", 0x7FF800000000007BULL, 0, 0},
        {"-nan(5)", 0xFFF8000000000005ULL, 0, 0},
        {"NAN(0X7FFFFFFFFFFFF)", 0x7FFFFFFFFFFFFFFFULL, 0, 0},
        {"nan(0777)", 0x7FF80000000001FFULL, 0, 0},
        {"nan(99999999999999999999999)", 0x7FFFFFFFFFFFFFFFULL, 0, 0},
        {"nan(08)", 0x7FF8000000000000ULL, 0, 0},
        {"nan(0x)", 0x7FF8000000000000ULL, 0, 0},
        {"nan(1 )", 0x7FF8000000000000ULL, 0, 0},
        {"nan(", 0x7FF8000000000000ULL, 0, 0},
        {"99999999999999999999", 0x4415AF1D78B58C40ULL, 9223372036854775807, -1},
        {"-99999999999999999999", 0xC415AF1D78B58C40ULL, std::numeric_limits<std::int64_t>::min(),
         0},
        {"9223372036854775807", 0x43E0000000000000ULL, 9223372036854775807, -1},
        {"9223372036854775808", 0x43E0000000000000ULL, 9223372036854775807, -1},
        {"-9223372036854775808", 0xC3E0000000000000ULL, std::numeric_limits<std::int64_t>::min(),
         0},
        {"-9223372036854775809", 0xC3E0000000000000ULL, std::numeric_limits<std::int64_t>::min(),
         0},
        {"9223372036854775806", 0x43E0000000000000ULL, 9223372036854775806, -2},
        {"9223372036854775800", 0x43E0000000000000ULL, 9223372036854775800, -8},
        {"-9223372036854775807", 0xC3E0000000000000ULL, -9223372036854775807, 1},
        {"4294967295", 0x41EFFFFFFFE00000ULL, 4294967295, -1},
        {"-2147483649", 0xC1E0000000200000ULL, -2147483649, 2147483647},
    };
    for (const auto& c : cases) {
        // Comparing bits instead of values separates -0 from 0 and tells NaN payloads apart.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(parseCDouble(c.text)), c.bits) << c.text;
        EXPECT_EQ(parseCInteger(c.text), c.integer) << c.text;
        EXPECT_EQ(static_cast<std::int32_t>(parseCInteger(c.text)), c.lowInteger) << c.text;
#ifdef __GLIBC__
        // Compiled only with glibc, where each expected row is checked against the C library's own
        // strtod, strtol and atoi.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(std::strtod(c.text.c_str(), nullptr)), c.bits)
            << c.text;
        EXPECT_EQ(std::strtol(c.text.c_str(), nullptr, 10), c.integer) << c.text;
        EXPECT_EQ(std::atoi(c.text.c_str()), c.lowInteger) << c.text;
#endif
    }
}

// The texts of values that are not finite, shared by the fields and the settings file.
TEST(NonFiniteText, BothWaysAndOnlyAsciiLettersFold) {
    // Finite values give an empty text, as with 1e308.
    EXPECT_EQ(nonFiniteText(std::numeric_limits<double>::infinity()), "+Infinity");
    EXPECT_EQ(nonFiniteText(-std::numeric_limits<double>::infinity()), "-Infinity");
    EXPECT_EQ(nonFiniteText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(nonFiniteText(1e308), "");
    EXPECT_EQ(parseNonFiniteText("+INFINITY"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parseNonFiniteText("-infinity"), -std::numeric_limits<double>::infinity());
    // value_or(0.0) turns a missing result into a number that fails isnan.
    EXPECT_TRUE(std::isnan(parseNonFiniteText("nan").value_or(0.0)));
    // Only exact whole texts are accepted: no unsigned "Infinity", no trailing space or
    // characters, and no short "inf".
    for (const char* text : {"Infinity", "+Infinity ", "NaN1", "", "inf"})
        EXPECT_FALSE(parseNonFiniteText(text).has_value()) << text;

    EXPECT_TRUE(equalsIgnoringAsciiCase("Hoehe Ziel", "HOEHE ziel"));
    EXPECT_TRUE(equalsIgnoringAsciiCase("z", "Z"));
    // These two bytes differ only in the bit that separates upper- and lower-case ASCII letters,
    // so that bit alone must not make characters equal.
    EXPECT_FALSE(equalsIgnoringAsciiCase("[", "{"));                // 0x5B and 0x7B: no letters
    // The second bytes of these two UTF-8 letters also differ by that same bit, yet must stay
    // different.
    EXPECT_FALSE(equalsIgnoringAsciiCase("\xC3\x84", "\xC3\xA4"));  // Ä and ä stay apart
    // Texts of different lengths never match, even when one is a prefix of the other.
    EXPECT_FALSE(equalsIgnoringAsciiCase("ab", "abc"));
}

}  // namespace
}  // namespace tarvenix
