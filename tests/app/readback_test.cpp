// SPDX-License-Identifier: GPL-3.0-or-later
// The read-back of the parameter fields and the density text, from field texts alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/logic/readback.h"
#include "flight/parameters.h"

namespace tarvenix {
namespace {

// The texts the window shows for the default parameter set.
ParameterTexts shownAtStart() {
    return {"3.05", "1.20", "6.50", "18.50", "65.00", "9.8067", "6.50", "90", "-0.20", "1000"};
}

// A parameter set that every read-back overwrites, AbstandAugeVisier and dt aside.
ParameterSet stale() {
    ParameterSet p = defaultParameterSet();
    p.CW = p.RHO = p.R = p.M = p.G = p.Winkel = p.HoeheZiel = 99.0;
    p.V0 = 99.0f;
    p.Distance = 99;
    p.AbstandAugeVisier = 99;
    return p;
}

// Member pointers by name: clang-format 14 and 19 lay out a spelled-out one differently.
template <typename T>
using TextsMember = T ParameterTexts::*;
template <typename T>
using ParameterMember = T ParameterSet::*;

TEST(ReadBack, OneFieldAtATime) {
    struct Case {
        const char* name;
        TextsMember<std::string> field;
        const char* text;
        ParameterMember<double> decimal;  // the parameter it lands in, or
        ParameterMember<std::int32_t> integer;
        double expected;
    };
    using T = ParameterTexts;
    using P = ParameterSet;
    const Case cases[] = {
        {"comma in cW", &T::cw, "1,5", &P::CW, nullptr, 1.5},
        {"empty cW", &T::cw, "", &P::CW, nullptr, 0.0},
        {"unedited cW: single precision", &T::cw, "3.05", &P::CW, nullptr, double{3.05f}},
        {"unedited rho", &T::rho, "1.20", &P::RHO, nullptr, double{1.2f}},
        {"unedited G", &T::g, "9.8067", &P::G, nullptr, double{9.8067f}},
        {"diameter in mm to radius in m", &T::diameter, "6.50", &P::R, nullptr, 0.00325},
        {"mass in g to kg", &T::mass, "18.50", &P::M, nullptr, 0.0185},
        {"comma in the angle", &T::winkel, "7,25", &P::Winkel, nullptr, 7.25},
        {"comma in the target height", &T::hoeheZiel, "-0,2", &P::HoeheZiel, nullptr,
         double{-0.2f}},
        {"distance in hex", &T::distance, "$ff", nullptr, &P::Distance, 255},
        {"distance in binary", &T::distance, "%101", nullptr, &P::Distance, 5},
        {"pasted decimal distance", &T::distance, "10.5", nullptr, &P::Distance, 10},
        {"distance keeps the low 32 bits", &T::distance, "4294967297", nullptr, &P::Distance, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterTexts texts = shownAtStart();
        texts.*c.field = c.text;
        ParameterSet p = stale();
        readParameterFields(texts, p, false);
        if (c.decimal != nullptr)
            EXPECT_EQ(p.*c.decimal, c.expected);
        else
            EXPECT_EQ(p.*c.integer, c.expected);
    }
}

// V0 is kept in single precision, with no unit conversion of its own.
TEST(ReadBack, V0StaysSinglePrecision) {
    const struct {
        const char* text;
        float expected;
    } cases[] = {{"65.00", 65.0f}, {"70,5", 70.5f}, {"64.7", 64.7f}, {"abc", 0.0f}};
    for (const auto& c : cases) {
        ParameterTexts texts = shownAtStart();
        texts.v0 = c.text;
        ParameterSet p = stale();
        readParameterFields(texts, p, false);
        EXPECT_EQ(p.V0, c.expected) << c.text;
    }
}

TEST(ReadBack, TheWholeGroupAndTheEyeDistanceOnlyWhenAsked) {
    ParameterTexts texts = shownAtStart();
    texts.abstandAugeVisier = "850";
    ParameterSet p = stale();
    readParameterFields(texts, p, false);
    EXPECT_EQ(p.CW, double{3.05f});
    EXPECT_EQ(p.RHO, double{1.2f});
    EXPECT_EQ(p.R, 0.00325);
    EXPECT_EQ(p.M, 0.0185);
    EXPECT_EQ(p.V0, 65.0f);
    EXPECT_EQ(p.G, double{9.8067f});
    EXPECT_EQ(p.Winkel, 6.5);
    EXPECT_EQ(p.Distance, 90);
    EXPECT_EQ(p.HoeheZiel, double{-0.2f});
    EXPECT_EQ(p.AbstandAugeVisier, 99);  // "Speichern" alone reads it
    EXPECT_EQ(p.dt, defaults::dt);       // no field
    readParameterFields(texts, p, true);
    EXPECT_EQ(p.AbstandAugeVisier, 850);
}

TEST(ReadBack, DensityText) {
    const struct {
        const char* altitude;
        const char* pressure;
        const char* temperature;
        const char* expected;
    } cases[] = {
        {"0", "1015", "20", "1.21"},      // the fields as at program start
        {"0", "1015", "20,5", "1.20"},    // a pasted comma is a decimal point: 20.5 degC
        {"0", "10.5", "20", "0.01"},      // a whole number: the point ends the pressure
        {"1000", "1015", "20", "1.17"},   // 1000 m up
        {"0", "1015", "-273.15", "NaN"},  // absolute zero: 0 / 0
        {"abc", "", "", "0.00"},          // no numbers at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(densityText(c.altitude, c.pressure, c.temperature), c.expected)
            << c.altitude << " m, " << c.pressure << " hPa, " << c.temperature << " degC";
    }
}

}  // namespace
}  // namespace tarvenix
