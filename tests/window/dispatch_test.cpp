// SPDX-License-Identifier: GPL-3.0-or-later
// The buttons that act on the GUI thread, driven as the user does: the read-back of the
// parameter fields, "Speichern" and its notice when the file is not written, "Dichte
// berechnen", the picture and result lines after "Berechnen", "Abbrechen" with no job, and
// bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "flight/formulas.h"
#include "platform/numbertext.h"
#include "tests/settings/faultyfiles.h"
#include "tests/window/windowtestsupport.h"

namespace tarvenix {
using testing::WindowUnderTest;

namespace {

void paste(Control* field, const std::string& text) {
    testing::driver().paste(*field, text);
}
void click(Button* button) {
    testing::driver().click(*button);
}

}  // namespace

// Each field lands in its parameter; the conversions themselves are tested without a
// window, beside the read-back.
struct ReadBackRow {
    const char* name;
    HandleMember<Control*> field;
    const char* text;
    double expected;
    double (*read)(const ParameterSet&);
};

void PrintTo(const ReadBackRow& row, std::ostream* out) {
    *out << row.name;
}

class ReadBack : public ::testing::TestWithParam<ReadBackRow> {};

TEST_P(ReadBack, FieldLandsInItsParameter) {
    const ReadBackRow& row = GetParam();
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    paste(t.w().*row.field, row.text);
    click(t.w().berechnenButton);
    EXPECT_EQ(row.read(t.state.params), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ParameterFields, ReadBack,
    ::testing::Values(ReadBackRow{"commaInCw", &WindowHandles::cwField, "1,5", 1.5,
                                  [](const ParameterSet& p) { return p.CW; }},
                      ReadBackRow{"commaInV0", &WindowHandles::v0Field, "70,5", 70.5,
                                  [](const ParameterSet& p) { return double(p.V0); }},
                      ReadBackRow{"uneditedRho", &WindowHandles::rhoField, "1.20",
                                  1.2000000476837158, [](const ParameterSet& p) { return p.RHO; }},
                      ReadBackRow{"uneditedG", &WindowHandles::gField, "9.8067", 9.806699752807617,
                                  [](const ParameterSet& p) { return p.G; }},
                      ReadBackRow{"diameterToRadius", &WindowHandles::diameterField, "6.50",
                                  0.00325, [](const ParameterSet& p) { return p.R; }},
                      ReadBackRow{"massToKg", &WindowHandles::massField, "18.50", 0.0185,
                                  [](const ParameterSet& p) { return p.M; }},
                      ReadBackRow{"angleWithComma", &WindowHandles::winkelField, "7,25", 7.25,
                                  [](const ParameterSet& p) { return p.Winkel; }},
                      ReadBackRow{"targetHeight", &WindowHandles::hoeheZielField, "-0,2",
                                  double(-0.2f), [](const ParameterSet& p) { return p.HoeheZiel; }},
                      ReadBackRow{"distanceInHex", &WindowHandles::distanceField, "$ff", 255.0,
                                  [](const ParameterSet& p) { return double(p.Distance); }},
                      ReadBackRow{"emptyDistance", &WindowHandles::distanceField, "", 0.0,
                                  [](const ParameterSet& p) { return double(p.Distance); }}),
    [](const ::testing::TestParamInfo<ReadBackRow>& info) { return info.param.name; });

TEST(Speichern, OnlySpeichernReadsTheEyeToSightDistance) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    paste(w.abstandAugeVisierField, "850");
    paste(w.cwField, "2,5");
    paste(w.v0Field, "70,5");
    click(w.berechnenButton);
    EXPECT_EQ(t.state.params.AbstandAugeVisier, 1000);
    EXPECT_EQ(t.state.params.CW, 2.5);
    click(w.speichernButton);
    EXPECT_EQ(t.state.params.AbstandAugeVisier, 850);
    const std::string saved = t.workingDirectory.iniBytes();
    EXPECT_NE(saved.find("\r\nCW = 2.5\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nV0 = 70.500000\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\r\nAbstand Auge Visier = 850\r\n"), std::string::npos) << saved;
}

// The file stays as it was, a modal "Hinweis" box says why, and once the file can be
// written again saving is silent.
struct FailedSaveRow {
    const char* name;
    bool heldByAnotherWindow;
    const char* reason;
};

void PrintTo(const FailedSaveRow& row, std::ostream* out) {
    *out << row.name;
}

class SpeichernTellsWhenTheFileIsNotWritten : public ::testing::TestWithParam<FailedSaveRow> {};

TEST_P(SpeichernTellsWhenTheFileIsNotWritten, AndLeavesTheFile) {
    const FailedSaveRow& row = GetParam();
    testing::FaultyFiles files;
    WindowUnderTest t(testing::designScreen, files);
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    testing::ExpectMessages boxes;

    click(w.speichernButton);  // writes the file created at start-up
    EXPECT_TRUE(boxes.shown().empty());
    const std::string saved = t.workingDirectory.iniBytes();
    EXPECT_NE(saved.find("\r\nCW = 3.04999"), std::string::npos) << saved;

    SettingsDocument otherWindow;
    if (row.heldByAnotherWindow) {
        ASSERT_TRUE(otherWindow.open("Tarvenix.ini"));
        ASSERT_FALSE(otherWindow.readOnly());
    } else {
        files.failEvery(testing::FaultyFiles::Call::write, FileError::noSpace);
    }
    paste(w.cwField, "2,5");
    click(w.speichernButton);
    EXPECT_EQ(boxes.shown(),
              std::vector<std::string>{"Hinweis\nDie Parameter konnten nicht in Tarvenix.ini "
                                       "gespeichert werden. " +
                                       std::string(row.reason)});
    EXPECT_EQ(t.workingDirectory.iniBytes(), saved);

    otherWindow.close();
    files.stopFailing();
    click(w.speichernButton);
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(t.workingDirectory.iniBytes().find("\r\nCW = 2.5\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SpeichernTellsWhenTheFileIsNotWritten,
    ::testing::Values(FailedSaveRow{"heldByAnotherWindow", true,
                                    "Ein anderes Tarvenix-Fenster verwendet die Datei."},
                      FailedSaveRow{"diskFull", false,
                                    "Auf dem Datenträger ist kein Platz mehr frei."}),
    [](const ::testing::TestParamInfo<FailedSaveRow>& info) { return info.param.name; });

TEST(Dichte, ShowsTheDensityAndLeavesRho) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    click(w.dichteButton);
    EXPECT_EQ(w.densityLabel->text(), "1.21");
    EXPECT_EQ(w.rhoField->text(), "1.21");
    EXPECT_EQ(t.state.params.RHO, 1.2);
    // A pasted comma in the temperature is a decimal point: 20.5 degrees, not 20.
    paste(w.temperatureField, "20,5");
    click(w.dichteButton);
    EXPECT_EQ(w.densityLabel->text(), "1.20");
    // In the pressure, a whole number, the point ends the number.
    paste(w.pressureField, "10.5");
    click(w.dichteButton);
    EXPECT_EQ(w.densityLabel->text(), formatDecimals(float(airDensity(20.5f, 10, 0)), 2));
    // The next read-back takes the shown value.
    click(w.berechnenButton);
    EXPECT_EQ(t.state.params.RHO, double(parseFloat(w.rhoField->text())));
}

// What "Berechnen" shows is the drawing of the flight it integrated, pixel for pixel, as
// drawn here on a surface of the toolkit's own with the program's fonts, with its result
// lines; a second click draws the same again. What the picture holds is the plot's own
// test; here the rows are flights whose pictures differ in what they draw.
struct PictureRow {
    const char* name;
    std::vector<std::pair<Control * WindowHandles::*, const char*>> edits;
    bool dots;  // red dots: the flight has points
};

void PrintTo(const PictureRow& row, std::ostream* out) {
    *out << row.name;
}

class BerechnenShowsTheReferenceDrawing : public ::testing::TestWithParam<PictureRow> {};

TEST_P(BerechnenShowsTheReferenceDrawing, PixelForPixel) {
    const PictureRow& row = GetParam();
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    for (const auto& [field, text] : row.edits)
        paste(w.*field, text);
    for (int click = 0; click < 2; ++click) {
        testing::driver().click(*w.berechnenButton);
        const testing::ReferenceDrawing reference =
            testing::drawReference(t.state.params, t.state.geometry);
        const Picture shown = w.plotCanvas->picture();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.width(), 1014);
        EXPECT_EQ(shown.height(), 200);
        EXPECT_TRUE(samePixels(shown, reference.picture))
            << "click " << click + 1 << ": " << testing::firstDifference(shown, reference.picture);
        const std::vector<std::string> expectedLines(reference.lines.begin(),
                                                     reference.lines.end());
        EXPECT_EQ(w.plotCanvas->description(), expectedLines);
        EXPECT_EQ(t.state.trajectory.size(), reference.points);
        EXPECT_EQ(testing::countPixels(shown, testing::red) > 0, row.dots);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flights, BerechnenShowsTheReferenceDrawing,
    ::testing::Values(
        PictureRow{"defaultFlight", {}, true},
        PictureRow{"distance25", {{&WindowHandles::distanceField, "25"}}, true},
        PictureRow{"noRise", {{&WindowHandles::winkelField, "0"}}, true},
        PictureRow{"noRiseDepth2",
                   {{&WindowHandles::winkelField, "0"}, {&WindowHandles::distanceField, "40"}},
                   true},
        PictureRow{"noRiseDepth3",
                   {{&WindowHandles::winkelField, "0"}, {&WindowHandles::distanceField, "50"}},
                   true},
        PictureRow{"distance0", {{&WindowHandles::distanceField, "0"}}, false}),
    [](const ::testing::TestParamInfo<PictureRow>& info) { return info.param.name; });

// The result lines name the flight of the default parameters as read back from the fields.
TEST(Berechnen, ResultLinesOfTheDefaultFlight) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    click(t.w().berechnenButton);
    const std::vector<std::string> lines = t.w().plotCanvas->description();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[1], "Vmax 65.00 m/sek. (234.00 km/h)");
    EXPECT_EQ(lines[6], "Anzahl Punkte " + std::to_string(t.state.trajectory.size() - 1));
    EXPECT_EQ(t.state.params.CW, double(3.05f));
}

TEST(Abbrechen, WithoutAJobOnlyRaisesTheFlag) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    paste(w.cwField, "1");
    click(w.abbrechenButton);
    EXPECT_EQ(t.state.cancelFlag.load(), 1);
    EXPECT_EQ(t.state.params.CW, 3.05);
    EXPECT_TRUE(w.berechnenButton->enabled());
    EXPECT_TRUE(w.plotCanvas->picture().isNull());
}

// No text breaks the window: each field reads what the number texts make of it, and the
// window goes on working.
struct BadInputRow {
    const char* name;
    std::string text;
    double decimal;  // what a decimal field reads
    int integer;     // what an integer field reads
};

void PrintTo(const BadInputRow& row, std::ostream* out) {
    *out << row.name;
}

class BadInputNeverBreaksTheWindow : public ::testing::TestWithParam<BadInputRow> {};

TEST_P(BadInputNeverBreaksTheWindow, InAnyField) {
    const BadInputRow& row = GetParam();
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    const ParameterSet& p = t.state.params;
    const bool longText = row.text.size() > 100;
    const auto reads = [&row](double read) {
        if (std::isnan(row.decimal))
            return std::isnan(read);
        return read == row.decimal ||
               std::fabs(read - row.decimal) <= 1e-6 * std::fabs(row.decimal);
    };
    // One field at a time, each with the buttons that read it.
    const std::pair<Control*, std::function<double()>> decimals[] = {
        {w.cwField, [&] { return p.CW; }},
        {w.rhoField, [&] { return p.RHO; }},
        {w.diameterField, [&] { return p.R * 2000; }},
        {w.massField, [&] { return p.M * 1000; }},
        {w.gField, [&] { return p.G; }},
        {w.winkelField, [&] { return p.Winkel; }},
        {w.hoeheZielField, [&] { return p.HoeheZiel; }},
        // V0 has no conversion of its own; it stays single precision.
        {w.v0Field, [&] { return double(p.V0); }},
    };
    for (const auto& [field, value] : decimals) {
        const std::string before = field->text();
        paste(field, row.text);
        click(w.berechnenButton);
        EXPECT_TRUE(reads(value())) << field->accessibleName() << " read " << value();
        paste(field, before);
    }
    if (!longText) {
        // A huge distance integrates until the trajectory list is full; still bounded.
        paste(w.distanceField, row.text);
        click(w.berechnenButton);
        EXPECT_EQ(p.Distance, row.integer);
        paste(w.distanceField, "90");
    }
    paste(w.abstandAugeVisierField, row.text);
    click(w.speichernButton);
    if (!longText) {
        EXPECT_EQ(p.AbstandAugeVisier, row.integer);
    }

    for (Control* field : {w.pressureField, w.temperatureField, w.altitudeField}) {
        const std::string before = field->text();
        paste(field, row.text);
        click(w.dichteButton);
        EXPECT_FALSE(w.densityLabel->text().empty()) << field->accessibleName();
        paste(field, before);
    }
    // The window still works as before.
    click(w.berechnenButton);
    EXPECT_EQ(w.plotCanvas->description().size(), 8u);
    EXPECT_EQ(w.plotCanvas->description()[1], "Vmax 65.00 m/sek. (234.00 km/h)");
    click(w.dichteButton);
    EXPECT_EQ(w.densityLabel->text(), "1.21");
}

namespace {
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Texts, BadInputNeverBreaksTheWindow,
    ::testing::Values(
        BadInputRow{"empty", "", 0.0, 0}, BadInputRow{"letters", "abc", 0.0, 0},
        BadInputRow{"minus", "-", 0.0, 0}, BadInputRow{"overflow", "1e400", inf, 1},
        BadInputRow{"negativeOverflow", "-1e400", -inf, -1}, BadInputRow{"nan", "nan", nan, 0},
        BadInputRow{"infinity", "+Infinity", inf, 0},
        BadInputRow{"twentyDigits", "99999999999999999999", double(1e20f), 1661992959},
        BadInputRow{"hex", "$ffffffff", 0.0, -1}, BadInputRow{"binary", "%1111", 0.0, 15},
        BadInputRow{"pastedDecimal", "12.5", 12.5, 12},
        BadInputRow{"pastedNegative", "-3", -3.0, -3},
        BadInputRow{"thousandsOfDigits", std::string(5000, '7'), inf, 0}),
    [](const ::testing::TestParamInfo<BadInputRow>& info) { return info.param.name; });

}  // namespace tarvenix
