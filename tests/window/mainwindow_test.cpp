// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as built: its layout for the design screen and for other usable screens,
// the initial texts, tool tips and names of its controls, the digits-only fields, and the
// order in which Tab walks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/logic/controltable.h"
#include "tests/window/windowtestsupport.h"

namespace tarvenix {
using testing::WindowUnderTest;

namespace {

// Inside the client area, edges included.
bool inside(const PixelRect& r, ScreenSize client) {
    return r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= client.width &&
           r.y + r.height <= client.height;
}

bool takesFocus(ControlKind kind) {
    return kind == ControlKind::textField || kind == ControlKind::digitsField ||
           kind == ControlKind::button;
}

}  // namespace

TEST(MainWindowLayout, AtTheDesignScreenEveryControlSitsAtItsDesignUnits) {
    WindowUnderTest t(testing::designScreen);
    ASSERT_TRUE(t.window);
    EXPECT_EQ(t.w().window().clientSize(), (ScreenSize{1024, 588}));
    const auto& controls = t.w().controls();
    const auto& table = controlTable();
    ASSERT_EQ(controls.size(), table.size());
    // At scale 1 every control lies at (x, 200 + dy), w wide and 20 high.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlRow& row = table[i];
        const PixelRect expected = row.kind == ControlKind::canvas
                                       ? PixelRect{5, 15, 1014, 200}
                                       : PixelRect{row.x, 200 + row.dy, row.w, 20};
        EXPECT_EQ(controls[i]->rect(), expected) << "control " << i + 1 << " " << row.name;
    }
    EXPECT_EQ(t.w().speichernButton->rect(), (PixelRect{15, 540, 80, 20}));
    EXPECT_EQ(t.w().plotCanvas->rect(), (PixelRect{5, 15, 1014, 200}));
}

TEST(MainWindowLayout, TiesGoToTheEvenPixel) {
    // A usable width of 1280 gives scaleX 1.25, and x.5 products go to the even pixel.
    {
        WindowUnderTest t({1280, 768});
        ASSERT_TRUE(t.window);
        const MainWindow& w = t.w();
        EXPECT_EQ(w.plotCanvas->rect(), (PixelRect{6, 15, 1268, 200}));  // 6.25 and 1267.5
        EXPECT_EQ(w.distanz1Field->rect().x, 662);                       // 530 x 1.25 = 662.5
        EXPECT_EQ(w.sight1Field->rect().x, 725);
        EXPECT_EQ(w.distanz1Field->rect().width, 50);
        // The unit labels of the density group at design x 790: 987.5.
        int unitLabels = 0;
        for (std::size_t i = 0; i < controlTable().size(); ++i) {
            if (controlTable()[i].x == 790) {
                EXPECT_EQ(w.controls()[i]->rect().x, 988) << "control " << i + 1;
                ++unitLabels;
            }
        }
        EXPECT_EQ(unitLabels, 4);
        // A usable height of 768: every top edge stays at 200 + dy.
        EXPECT_EQ(w.speichernButton->rect(), (PixelRect{19, 540, 100, 20}));  // 18.75, 100
        EXPECT_EQ(t.w().window().clientSize(), (ScreenSize{1280, 588}));
    }
    // A usable height of 1137 gives scaleY 1.5 exactly: the canvas is 300 high and odd
    // offsets land on x.5, which goes to the even pixel. Only the offset is scaled.
    {
        WindowUnderTest t({1024, 1137});
        ASSERT_TRUE(t.window);
        const MainWindow& w = t.w();
        EXPECT_EQ(w.plotCanvas->rect(), (PixelRect{5, 22, 1014, 300}));    // 22.5
        EXPECT_EQ(w.controls()[1]->rect(), (PixelRect{15, 352, 60, 30}));  // 300 + 52.5
        EXPECT_EQ(w.rhoField->rect().y, 442);                              // 300 + 142.5
        EXPECT_EQ(w.massField->rect().y, 518);                             // 300 + 217.5
        EXPECT_EQ(w.speichernButton->rect().y, 810);                       // 300 + 510
    }
}

// Every control lies wholly inside the client area, whatever the screen: the lowest row of
// buttons must stay reachable, since the window cannot be resized.
class EveryControlInsideTheClientArea : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(EveryControlInsideTheClientArea, ForTheUsableScreen) {
    const ScreenSize usable = GetParam();
    WindowUnderTest t(usable);
    ASSERT_TRUE(t.window);
    const ScreenSize client{usable.width, usable.height - 180};
    EXPECT_EQ(t.w().window().clientSize(), client);
    int lowest = 0;
    const auto& controls = t.w().controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const PixelRect r = controls[i]->rect();
        EXPECT_TRUE(inside(r, client))
            << "control " << i + 1 << " at " << ::testing::PrintToString(r);
        lowest = std::max(lowest, r.y + r.height);
    }
    // "Speichern" is the lowest row: canvas height plus 340 scaled units.
    const PixelRect speichern = t.w().speichernButton->rect();
    EXPECT_EQ(lowest, speichern.y + speichern.height);
}

INSTANTIATE_TEST_SUITE_P(UsableScreens, EveryControlInsideTheClientArea,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1280, 1024},
                                           ScreenSize{1920, 1080}, ScreenSize{1920, 1200},
                                           ScreenSize{2560, 1440}, ScreenSize{3840, 2160},
                                           // The smallest usable height the layout is meant
                                           // for: scaleY 0.85.
                                           ScreenSize{900, 660}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(MainWindowControls, InitialTextsNamesAndTips) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    // Field, initial text, what a screen reader calls it, tool tip.
    struct Field {
        Control* control;
        std::string_view text;
        std::string_view name;
        std::string_view toolTip;
    };
    const std::string_view distanzTip = "Gültige Werte 18, 25, 30, 50, 70, und 90 m";
    const std::string_view sightTip = "Visiereinstellung in mm bei der entsprechenden Enfernung";
    const Field fields[] = {
        {w.cwField, "3.05", "cW Wert", ""},
        {w.rhoField, "1.20", "Luftdichte", ""},
        {w.diameterField, "6.50", "Pfeil Ø mm", ""},
        {w.massField, "18.50", "Pfeil Gewicht", ""},
        {w.v0Field, "65.00", "Geschwindigkeit", ""},
        {w.gField, "9.8067", "Erdbeschleunigung", ""},
        {w.winkelField, "6.50", "Winkel", ""},
        {w.distanceField, "90", "Entfernung", ""},
        {w.hoeheZielField, "-0.20", "Höhe Ziel", ""},
        {w.abstandAugeVisierField, "1000", "Abstand Auge Visier",
         "Entfernung Auge - Visierkorn in mm"},
        {w.distanz1Field, "30", "Distanz 1", distanzTip},
        {w.sight1Field, "", "Visiereinstellung 1", sightTip},
        {w.distanz2Field, "50", "Distanz 2", distanzTip},
        {w.sight2Field, "", "Visiereinstellung 2", sightTip},
        {w.pressureField, "1015", "Luftdruck", "Luftdruck auf Meereshöhe"},
        {w.temperatureField, "20", "Temperatur", "Aktuelle Temperatur"},
        {w.altitudeField, "0", "Höhe", "Aktuelle Höhe"},
    };
    for (const Field& field : fields) {
        ASSERT_NE(field.control, nullptr) << field.name;
        EXPECT_EQ(field.control->text(), field.text) << field.name;
        EXPECT_EQ(field.control->accessibleName(), field.name);
        EXPECT_EQ(field.control->toolTip(), field.toolTip) << field.name;
    }
    EXPECT_EQ(w.plotCanvas->accessibleName(), "Flugbahn");

    // Labels and buttons: text and tool tip.
    const std::pair<Control*, std::string_view> texts[] = {
        {w.angleLabels[0], "---"},
        {w.angleLabels[7], "---"},
        {w.sightLabels[0], "mm"},
        {w.sightLabels[7], "mm"},
        {w.differenzLabel, "000"},
        {w.densityLabel, "0"},
        {w.dichteButton, "Dichte berechnen"},
        {w.visierButton, "Visier berechnen"},
        {w.v0Button, "V0 berechnen"},
        {w.cwButton, "CW berechnen"},
        {w.speichernButton, "Speichern"},
        {w.berechnenButton, "Berechnen"},
        {w.winkelButton, "Winkel berechnen"},
        {w.abbrechenButton, "Abbrechen"},
    };
    for (const auto& [control, text] : texts) {
        ASSERT_NE(control, nullptr) << text;
        EXPECT_EQ(control->text(), text);
    }
    EXPECT_EQ(w.v0Button->toolTip(),
              "Wenn alle anderen Parameter bekannt sind können sie die "
              "Anfangsgeschwindigkeit berechnen.");
    EXPECT_EQ(w.cwButton->toolTip(),
              "Wenn alle anderen Parameter bekannt sind können sie den cW Wert berechnen.");
    EXPECT_EQ(w.berechnenButton->toolTip(), "");
    // Nothing is disabled before the first job.
    for (Widget* control : w.controls())
        EXPECT_TRUE(control->enabled());
}

// Typed text goes through the digit filter of the digits-only fields, pasted text passes
// unfiltered everywhere.
TEST(MainWindowControls, DigitsOnlyFieldsRefuseTypedNonDigits) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    const std::pair<Control*, bool> fields[] = {
        {w.cwField, false},        {w.rhoField, false},
        {w.diameterField, false},  {w.massField, false},
        {w.v0Field, false},        {w.gField, false},
        {w.winkelField, false},    {w.distanceField, true},
        {w.hoeheZielField, false}, {w.abstandAugeVisierField, true},
        {w.distanz1Field, true},   {w.sight1Field, true},
        {w.distanz2Field, true},   {w.sight2Field, true},
        {w.pressureField, true},   {w.temperatureField, true},
        {w.altitudeField, true},
    };
    for (const auto& [field, digitsOnly] : fields) {
        testing::driver().paste(*field, "");
        testing::driver().type(*field, "-1.2,3a4 5+");
        EXPECT_EQ(field->text(), digitsOnly ? "12345" : "-1.2,3a4 5+") << field->accessibleName();
        testing::driver().paste(*field, "-3,5");
        EXPECT_EQ(field->text(), "-3,5") << field->accessibleName();
        // Typing goes on at the end of the text.
        testing::driver().type(*field, "7");
        EXPECT_EQ(field->text(), "-3,57") << field->accessibleName();
    }
}

// Tab walks the fields and buttons in the order they were created and comes back to the
// first; Space presses the button that has the focus.
TEST(MainWindowControls, TabWalksTheFieldsAndButtonsInCreationOrder) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    MainWindow& w = t.w();
    std::vector<Control*> order;
    for (std::size_t i = 0; i < controlTable().size(); ++i) {
        if (takesFocus(controlTable()[i].kind))
            order.push_back(dynamic_cast<Control*>(w.controls()[i]));
    }
    ASSERT_EQ(order.front(), w.cwField);
    testing::driver().processEvents(std::chrono::milliseconds(50));  // the window shows
    testing::driver().type(*w.cwField, "");                          // gives it the focus
    ASSERT_EQ(testing::driver().focusedControl(w.window()), w.cwField);
    for (std::size_t step = 1; step <= order.size(); ++step) {
        testing::driver().pressKey(w.window(), "Tab");
        Control* expected = order[step % order.size()];
        ASSERT_EQ(testing::driver().focusedControl(w.window()), expected)
            << "after " << step << " Tab, expected " << expected->accessibleName()
            << expected->text();
    }

    // On to "Dichte berechnen", and Space presses it.
    const auto dichte = std::find(order.begin(), order.end(), w.dichteButton);
    ASSERT_NE(dichte, order.end());
    for (auto at = order.begin(); at != dichte; ++at)
        testing::driver().pressKey(w.window(), "Tab");
    ASSERT_EQ(testing::driver().focusedControl(w.window()), w.dichteButton);
    EXPECT_EQ(w.densityLabel->text(), "0");
    testing::driver().pressKey(w.window(), "Space");
    EXPECT_TRUE(testing::waitUntil([&] { return w.densityLabel->text() == "1.21"; }));
}

}  // namespace tarvenix
