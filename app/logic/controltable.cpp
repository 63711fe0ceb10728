// SPDX-License-Identifier: GPL-3.0-or-later
// The 86 controls of the main window, with their texts exactly as the user sees them.
#include "app/logic/controltable.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/numbertext.h"
#include "platform/wholenumbers.h"
#include "solvers/jobhost.h"

namespace tarvenix {

namespace {

using K = ControlKind;
using S = ShownValue;

// Shared by both "Distanz" fields of the group V0/CW, so the two tips cannot drift apart.
constexpr std::string_view distanzTip = "Gültige Werte 18, 25, 30, 50, 70, und 90 m";
// Shared by both sight fields of the group V0/CW.
constexpr std::string_view sightTip = "Visiereinstellung in mm bei der entsprechenden Enfernung";

using Member = Control* WindowHandles::*;
using ButtonMember = Button* WindowHandles::*;
using H = WindowHandles;

// A named control: its program-wide name is the name of its handle.
#define NAMED(handle) #handle, &H::handle

// A plain label: no name and an empty slot, so the window keeps no handle to it and its text never
// changes after creation.
constexpr ControlRow label(std::string_view text, int x, int dy, int w) {
    return {K::label, {}, text, S::none, x, dy, w, {}, {}, {}};
}

// A label whose handle lands in a Control* member, so the program can rewrite its text later;
// differenzLabel and densityLabel are built this way.
constexpr ControlRow namedLabel(std::string_view name, Member handle, std::string_view text, int x,
                                int dy, int w) {
    return {K::label, name, text, S::none, x, dy, w, {}, {}, {.control = handle}};
}

// A text field shows a parameter-set value: its fixed text stays empty, because initialText takes
// the text from `shown` instead.
constexpr ControlRow field(std::string_view name, Member handle, S shown, int x, int dy, int w,
                           std::string_view accessibleName) {
    return {K::textField, name, {}, shown, x, dy, w, {}, accessibleName, {.control = handle}};
}

// A digits field carries both a fixed text and a ShownValue; initialText uses the fixed text only
// when `shown` is none, as with "30" or "1015".
constexpr ControlRow digits(std::string_view name, Member handle, std::string_view text, S shown,
                            int x, int dy, int w, std::string_view toolTip,
                            std::string_view accessibleName) {
    return {K::digitsField,     name, text, shown, x, dy, w, toolTip, accessibleName,
            {.control = handle}};
}

// Only the button member of the slot is set, which keeps HandleSlot's rule of at most one member.
constexpr ControlRow button(std::string_view name, ButtonMember handle, std::string_view text,
                            int x, int dy, int w, std::string_view toolTip = {}) {
    return {K::button, name, text, S::none, x, dy, w, toolTip, {}, {.button = handle}};
}

// Its x, dy and w are 0 because canvasRect, not controlRect, places the canvas; its accessible
// name is what a screen reader announces for the picture.
constexpr ControlRow beforeSightRows[] = {
    // A screen reader names the picture; its description holds the result lines.
    {K::canvas, "plotCanvas", {}, S::none, 0, 0, 0, {}, "Flugbahn", {.canvas = &H::plotCanvas}},

    // Group "Parameter"
    label("Parameter", 15, 35, 60),
    label("cW Wert", 15, 70, 100),
    field(NAMED(cwField), S::CW, 120, 70, 40, "cW Wert"),
    label("Luftdichte", 15, 95, 100),
    field(NAMED(rhoField), S::RHO, 120, 95, 40, "Luftdichte"),
    label("kg/m³", 170, 95, 35),
    label("Pfeil Ø mm", 15, 120, 100),
    field(NAMED(diameterField), S::diameter, 120, 120, 40, "Pfeil Ø mm"),
    label("mm", 170, 120, 35),
    label("Pfeil Gewicht", 15, 145, 100),
    field(NAMED(massField), S::mass, 120, 145, 40, "Pfeil Gewicht"),
    label("g", 170, 145, 35),
    label("Geschwindigkeit", 15, 170, 100),
    field(NAMED(v0Field), S::V0, 120, 170, 40, "Geschwindigkeit"),
    label("m/s", 170, 170, 35),
    label("Erdbeschleunigung", 15, 195, 100),
    field(NAMED(gField), S::G, 120, 195, 40, "Erdbeschleunigung"),
    label("m/sec²", 170, 195, 35),
    label("Winkel", 15, 220, 100),
    field(NAMED(winkelField), S::Winkel, 120, 220, 40, "Winkel"),
    label("°", 170, 220, 35),
    label("Entfernung", 15, 245, 100),
    digits(NAMED(distanceField), {}, S::Distance, 120, 245, 40, {}, "Entfernung"),
    label("m", 170, 245, 35),
    label("Höhe Ziel", 15, 270, 100),
    field(NAMED(hoeheZielField), S::HoeheZiel, 120, 270, 40, "Höhe Ziel"),
    label("m", 170, 270, 35),

    // Group "Visier"
    label("Visier", 290, 35, 60),
};

// The rows of the sight table follow here, built from sightDistances.

constexpr ControlRow afterSightRows[] = {
    label("Abstand Auge Visier", 290, 270, 50),
    digits(NAMED(abstandAugeVisierField), {}, S::AbstandAugeVisier, 345, 270, 40,
           "Entfernung Auge - Visierkorn in mm", "Abstand Auge Visier"),
    label("mm", 395, 270, 40),

    // Group "V0/CW"
    label("V0/CW", 475, 35, 60),
    label("Distanz 1", 475, 70, 50),
    digits(NAMED(distanz1Field), "30", S::none, 530, 70, 40, distanzTip, "Distanz 1"),
    digits(NAMED(sight1Field), {}, S::none, 580, 70, 40, sightTip, "Visiereinstellung 1"),
    label("Distanz 2", 475, 95, 50),
    digits(NAMED(distanz2Field), "50", S::none, 530, 95, 40, distanzTip, "Distanz 2"),
    digits(NAMED(sight2Field), {}, S::none, 580, 95, 40, sightTip, "Visiereinstellung 2"),
    label("Differenz", 475, 120, 50),
    namedLabel(NAMED(differenzLabel), "000", 530, 120, 40),

    // Group "Luftdichte bei trockener Luft"
    label("Luftdichte bei trockener Luft", 665, 35, 200),
    label("Luftdruck", 665, 70, 60),
    digits(NAMED(pressureField), "1015", S::none, 740, 70, 40, "Luftdruck auf Meereshöhe",
           "Luftdruck"),
    label("hPa", 790, 70, 40),
    label("Temperatur", 665, 95, 60),
    digits(NAMED(temperatureField), "20", S::none, 740, 95, 40, "Aktuelle Temperatur",
           "Temperatur"),
    label("°C", 790, 95, 40),
    label("Höhe", 665, 120, 60),
    digits(NAMED(altitudeField), "0", S::none, 740, 120, 40, "Aktuelle Höhe", "Höhe"),
    label("m", 790, 120, 40),
    label("Luftdichte", 665, 150, 60),
    namedLabel(NAMED(densityLabel), "0", 740, 150, 40),
    label("kg/m³", 790, 150, 40),

    // Buttons
    button(NAMED(dichteButton), "Dichte berechnen", 665, 185, 120),
    button(NAMED(visierButton), "Visier berechnen", 290, 305, 120),
    button(NAMED(v0Button), "V0 berechnen", 475, 165, 120,
           "Wenn alle anderen Parameter bekannt sind können sie die Anfangsgeschwindigkeit "
           "berechnen."),
    button(NAMED(cwButton), "CW berechnen", 475, 190, 120,
           "Wenn alle anderen Parameter bekannt sind können sie den cW Wert berechnen."),
    button(NAMED(speichernButton), "Speichern", 15, 340, 80),
    button(NAMED(berechnenButton), "Berechnen", 15, 305, 80),
    button(NAMED(winkelButton), "Winkel berechnen", 120, 305, 120),
    button(NAMED(abbrechenButton), "Abbrechen", 890, 305, 120),
};

// A text of at most 15 characters, built at compile time.
struct ShortText {
    // Sixteen bytes hold the longest text: "angleLabel" takes 10, leaving 6 for the distance
    // digits; no terminator is stored, since view() uses size.
    std::array<char, 16> chars{};
    std::size_t size = 0;

    constexpr ShortText& operator<<(std::string_view text) {
        for (const char c : text)
            chars[size++] = c;
        return *this;
    }
    // Digits come out least significant first and are copied back in reverse: 18 gives '8', '1'
    // into digits, then "18". The do-while writes "0" for zero instead of nothing.
    constexpr ShortText& operator<<(std::int32_t number) {
        char digits[10]{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number > 0);
        while (count > 0)
            chars[size++] = digits[--count];
        return *this;
    }
    // The view points into this object, so it stays valid only as long as the ShortText does.
    constexpr std::string_view view() const { return {chars.data(), size}; }
};

// "18 m", "angleLabel18" and "sightLabel18" for the row of 18 m, and so on.
struct SightRowTexts {
    ShortText distance;
    ShortText angleLabel;
    ShortText sightLabel;
};

// Built at compile time into static storage, so the string_views that table, angleLabelName and
// sightLabelName hand out point to texts that live for the whole program.
constexpr std::array<SightRowTexts, sightDistances.size()> sightRowTexts = [] {
    std::array<SightRowTexts, sightDistances.size()> texts{};
    for (std::size_t i = 0; i < sightDistances.size(); ++i) {
        texts[i].distance << sightDistances[i] << " m";
        texts[i].angleLabel << "angleLabel" << sightDistances[i];
        texts[i].sightLabel << "sightLabel" << sightDistances[i];
    }
    return texts;
}();

// Rows go in creation order: the fixed rows before the sight table, three rows per distance, then
// the fixed rows after it; n counts every row written.
constexpr std::array<ControlRow, controlCount> table = [] {
    std::array<ControlRow, controlCount> rows{};
    std::size_t n = 0;
    for (const ControlRow& row : beforeSightRows)
        rows[n++] = row;
    // One row of three controls per distance, 25 design units apart.
    for (std::size_t i = 0; i < sightDistances.size(); ++i) {
        // The first row sits at 70, beside "cW Wert", and each further distance is 25 lower. With
        // 29 rows before and 33 after, the static_assert allows 8 distances, so the last row is at
        // dy 245, just above "Abstand Auge Visier" at 270.
        const int dy = 70 + 25 * static_cast<int>(i);
        const SightRowTexts& texts = sightRowTexts[i];
        rows[n++] = label(texts.distance.view(), 290, dy, 50);
        // The label starts as "---", and its handle goes into entry i of angleLabels; its name
        // comes from sightRowTexts, not from a handle member.
        rows[n++] = {K::label, texts.angleLabel.view(),
                     "---",    S::none,
                     345,      dy,
                     40,       {},
                     {},       {.sightRow = &H::angleLabels, .sightRowIndex = i}};
        // The same for the sight column: entry i of sightLabels, starting as "mm".
        rows[n++] = {K::label, texts.sightLabel.view(),
                     "mm",     S::none,
                     395,      dy,
                     40,       {},
                     {},       {.sightRow = &H::sightLabels, .sightRowIndex = i}};
    }
    for (const ControlRow& row : afterSightRows)
        rows[n++] = row;
    return rows;
}();
// Adding or removing a row without changing controlCount stops the build here, instead of leaving
// rows default-built or writing past the array.
static_assert(std::size(beforeSightRows) + 3 * sightDistances.size() + std::size(afterSightRows) ==
              controlCount);

#undef NAMED

}  // namespace

// Returns the compile-time table by reference, so every caller sees the same rows in creation
// order.
const std::array<ControlRow, controlCount>& controlTable() {
    return table;
}

// Through at(), a row index not below the number of sight distances throws std::out_of_range.
std::string_view angleLabelName(std::size_t row) {
    return sightRowTexts.at(row).angleLabel.view();
}

std::string_view sightLabelName(std::size_t row) {
    return sightRowTexts.at(row).sightLabel.view();
}

// A row with a fixed text returns it unchanged. A parameter value is narrowed to single precision
// where the parameter is a double, and then shown with a fixed number of decimals.
std::string initialText(const ControlRow& row, const ParameterSet& p) {
    switch (row.shown) {
        case S::none:
            return std::string(row.text);
        case S::CW:
            return formatDecimals(toSingle(p.CW), 2);
        case S::RHO:
            return formatDecimals(toSingle(p.RHO), 2);
        case S::diameter:
            // R is a radius in metres, shown as a diameter in mm: R = 0.0035 gives 0.0035 × 1000 ×
            // 2 = 7, shown as "7.00".
            return formatDecimals(toSingle(p.R * 1000 * 2), 2);
        case S::mass:
            // M is in kilograms and shown in grams: M = 0.02 gives "20.00".
            return formatDecimals(toSingle(p.M * 1000), 2);
        case S::V0:
            // V0 is formatted without toSingle, unlike the other decimal values.
            return formatDecimals(p.V0, 2);
        case S::G:
            // G alone gets four decimals.
            return formatDecimals(toSingle(p.G), 4);
        case S::Winkel:
            return formatDecimals(toSingle(p.Winkel), 2);
        case S::Distance:
            return formatInteger(p.Distance);
        case S::HoeheZiel:
            return formatDecimals(toSingle(p.HoeheZiel), 2);
        case S::AbstandAugeVisier:
            return formatInteger(p.AbstandAugeVisier);
    }
    // Reached only for a value outside the enumerators; such a row gets an empty text.
    return {};
}

}  // namespace tarvenix
