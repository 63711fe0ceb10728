// SPDX-License-Identifier: GPL-3.0-or-later
// The control table's sight rows, built from the sight-table distances, and initial texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/logic/controltable.h"
#include "flight/parameters.h"

namespace tarvenix {
namespace {

// What the user sees of the group "Visier": each row's distance label, then its angle and
// sight labels, 25 design units apart.
TEST(ControlTable, SightRowsTopToBottom) {
    const auto& table = controlTable();
    std::size_t i = 0;
    // Finds the first row whose text is "Visier"; if there is none, i ends at the table size and
    // the assertion below fails.
    while (i < table.size() && table[i].text != "Visier")
        ++i;
    // The eight distance rows take three controls each, so after the heading they fill indices i +
    // 1 to i + 24.
    ASSERT_LT(i + 24, table.size());
    const std::vector<std::string> distances = {"18 m", "25 m", "30 m", "40 m",
                                                "50 m", "60 m", "70 m", "90 m"};
    for (std::size_t row = 0; row < distances.size(); ++row) {
        SCOPED_TRACE(distances[row]);
        // Rows are 25 design units apart, starting at 70: the first row ("18 m") sits at 70 and
        // the eighth ("90 m") at 70 + 25 × 7 = 245.
        const int dy = 70 + 25 * static_cast<int>(row);
        const ControlRow& label = table[i + 1 + 3 * row];
        const ControlRow& angle = table[i + 2 + 3 * row];
        const ControlRow& sight = table[i + 3 + 3 * row];
        EXPECT_EQ(label.kind, ControlKind::label);
        EXPECT_EQ(label.text, distances[row]);
        EXPECT_TRUE(label.name.empty());
        EXPECT_EQ((std::vector{label.x, label.dy, label.w}), (std::vector{290, dy, 50}));

        // Every distance here has two digits, so the first two characters are its number: "18 m"
        // gives "18", and the names become "angleLabel18" and "sightLabel18".
        const std::string number = distances[row].substr(0, 2);
        EXPECT_EQ(angle.name, "angleLabel" + number);
        EXPECT_EQ(angleLabelName(row), angle.name);
        EXPECT_EQ(angle.text, "---");
        EXPECT_EQ((std::vector{angle.x, angle.dy, angle.w}), (std::vector{345, dy, 40}));

        EXPECT_EQ(sight.name, "sightLabel" + number);
        EXPECT_EQ(sightLabelName(row), sight.name);
        EXPECT_EQ(sight.text, "mm");
        EXPECT_EQ((std::vector{sight.x, sight.dy, sight.w}), (std::vector{395, dy, 40}));
    }
    EXPECT_EQ(table[i + 25].text, "Abstand Auge Visier");
}

TEST(ControlTable, InitialTextsOfTheDefaultParameterSet) {
    const ParameterSet p = defaultParameterSet();
    std::vector<std::string> shown;
    for (const ControlRow& row : controlTable()) {
        // Only rows that show a parameter value contribute, in table order, so the expected list
        // fixes both the order of those rows and each initial text.
        if (row.shown != ShownValue::none)
            shown.push_back(std::string(row.name) + "=" + initialText(row, p));
    }
    // Most values show two decimals, g shows four, and the distance and the eye distance show as
    // whole numbers.
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "cwField=3.05", "rhoField=1.20", "diameterField=6.50", "massField=18.50",
                         "v0Field=65.00", "gField=9.8067", "winkelField=6.50", "distanceField=90",
                         "hoeheZielField=-0.20", "abstandAugeVisierField=1000"}));
}

}  // namespace
}  // namespace tarvenix
