// SPDX-License-Identifier: GPL-3.0-or-later
// Worker jobs in the window: one computation at a time, "Abbrechen" and "Dichte berechnen"
// usable meanwhile, the launch-angle search and the sight table end to end with their texts
// in order and their last picture as drawn by the job, and a close while a job runs.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/numbertext.h"
#include "tests/window/windowtestsupport.h"

namespace tarvenix {
using namespace std::chrono_literals;
using testing::WindowUnderTest;

namespace {

std::array<Button*, 6> guardedButtons(const MainWindow& w) {
    return {w.berechnenButton, w.winkelButton, w.visierButton,
            w.v0Button,        w.cwButton,     w.speichernButton};
}

bool allEnabled(const MainWindow& w, bool enabled) {
    for (Button* b : guardedButtons(w)) {
        if (b->enabled() != enabled)
            return false;
    }
    return true;
}

void paste(Control* field, const std::string& text) {
    testing::driver().paste(*field, text);
}
void click(Button* button) {
    testing::driver().click(*button);
}

// The last picture a job drew is the drawing of the flight its parameters give now.
void expectTheLastIntegrationShown(WindowUnderTest& t) {
    const testing::ReferenceDrawing reference =
        testing::drawReference(t.state.params, t.state.geometry);
    const Picture shown = t.w().plotCanvas->picture();
    EXPECT_TRUE(samePixels(shown, reference.picture))
        << testing::firstDifference(shown, reference.picture);
    EXPECT_EQ(t.w().plotCanvas->description(),
              std::vector<std::string>(reference.lines.begin(), reference.lines.end()));
}

double angleOf(const std::string& text) {
    return parseFloat(text);
}

}  // namespace

TEST(LaunchAngleJob, SearchesUpToTheTargetFromTheWindow) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    // A flag left by a click while nothing ran does not cut the search short.
    click(w.abbrechenButton);
    paste(w.winkelField, "6,00");
    std::vector<std::string> shownAngles;
    testing::Every sampler(5ms, [&] {
        const std::string text = w.winkelField->text();
        if (shownAngles.empty() || shownAngles.back() != text)
            shownAngles.push_back(text);
    });
    click(w.winkelButton);
    EXPECT_TRUE(allEnabled(w, false));
    EXPECT_TRUE(w.abbrechenButton->enabled() && w.dichteButton->enabled());
    ASSERT_TRUE(testing::waitUntil([&] { return allEnabled(w, true); }));
    const ParameterSet& p = t.state.params;
    EXPECT_EQ(w.winkelField->text(), formatDecimals(float(p.Winkel), 2));
    // Raised from below in 0.01 deg steps to the first angle that reaches the target
    // height at 90 m, which the sight table's 90 m row shows as 7.53.
    EXPECT_LT(std::fabs(p.Winkel - 7.53), 0.015);
    EXPECT_GE(t.state.results.heightAtTarget, p.HoeheZiel);
    EXPECT_EQ(t.state.cancelFlag.load(), 0);
    // The steps were shown in the order the search took them, the window seeing many of
    // them on the way.
    ASSERT_GE(shownAngles.size(), 3u);
    for (std::size_t i = 1; i < shownAngles.size(); ++i)
        EXPECT_GT(angleOf(shownAngles[i]), angleOf(shownAngles[i - 1])) << shownAngles[i];
    expectTheLastIntegrationShown(t);
}

TEST(LaunchAngleJob, AbbrechenStopsTheSearch) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    paste(w.winkelField, "0");
    click(w.winkelButton);  // about 750 steps of at least 10 ms
    ASSERT_TRUE(testing::waitUntil([&] { return w.winkelField->text() != "0"; }));
    const auto clickedAt = std::chrono::steady_clock::now();
    click(w.abbrechenButton);
    ASSERT_TRUE(testing::waitUntil([&] { return allEnabled(w, true); }));
    const auto took = std::chrono::steady_clock::now() - clickedAt;
    std::printf("Abbrechen: buttons enabled again after %.1f ms\n",
                std::chrono::duration<double, std::milli>(took).count());
    // Stopped far below the angle it was looking for.
    EXPECT_LT(t.state.params.Winkel, 3.0);
    EXPECT_EQ(t.state.cancelFlag.load(), 0);
    // The field shows the angle before the step after which the search saw the flag.
    EXPECT_EQ(w.winkelField->text(), formatDecimals(float(t.state.params.Winkel - 0.01), 2));
}

// "V0 berechnen" and "CW berechnen" read only their own fields: without sight marks they
// end at once, leaving the eye-to-sight distance they read and nothing else.
struct SolveRow {
    const char* name;
    HandleMember<Button*> button;
};

void PrintTo(const SolveRow& row, std::ostream* out) {
    *out << row.name;
}

class SolveWithoutSightMarks : public ::testing::TestWithParam<SolveRow> {};

TEST_P(SolveWithoutSightMarks, ChangesOnlyTheEyeDistance) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    paste(w.abstandAugeVisierField, "900");
    // Not read back by either solve.
    paste(w.cwField, "1.00");
    paste(w.v0Field, "70.00");
    click(w.*GetParam().button);
    ASSERT_TRUE(testing::waitUntil([&] { return allEnabled(w, true); }));
    EXPECT_EQ(t.state.params.AbstandAugeVisier, 900);
    EXPECT_EQ(t.state.params.CW, 3.05);
    EXPECT_EQ(t.state.params.V0, 65.0f);
    EXPECT_EQ(w.differenzLabel->text(), "000");
    EXPECT_EQ(w.v0Field->text(), "70.00");
    EXPECT_EQ(w.cwField->text(), "1.00");
    EXPECT_TRUE(w.plotCanvas->picture().isNull());
}

INSTANTIATE_TEST_SUITE_P(Buttons, SolveWithoutSightMarks,
                         ::testing::Values(SolveRow{"v0", &WindowHandles::v0Button},
                                           SolveRow{"cw", &WindowHandles::cwButton}),
                         [](const ::testing::TestParamInfo<SolveRow>& info) {
                             return info.param.name;
                         });

TEST(SightTableJob, EndToEnd) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    // Which rows show an angle, sampled while the job runs: the rows fill from 90 m
    // (the last) up to 18 m, never one before the row below it.
    std::vector<int> rowsFilled;  // rows showing an angle, at each change
    bool outOfOrder = false;
    testing::Every sampler(5ms, [&] {
        int filled = 0;
        bool gap = false;
        for (int row = 7; row >= 0; --row) {
            const bool shows = w.angleLabels[std::size_t(row)]->text() != "---";
            if (shows && gap)
                outOfOrder = true;
            gap = gap || !shows;
            filled += shows;
        }
        if (rowsFilled.empty() || rowsFilled.back() != filled)
            rowsFilled.push_back(filled);
    });
    const auto start = std::chrono::steady_clock::now();
    click(w.visierButton);
    EXPECT_TRUE(allEnabled(w, false));
    // The window answers while the job runs; the density needs no computation slot.
    ASSERT_TRUE(testing::waitUntil([&] { return w.angleLabels[7]->text() != "---"; }));
    click(w.dichteButton);
    EXPECT_EQ(w.densityLabel->text(), "1.21");
    EXPECT_FALSE(w.berechnenButton->enabled());
    EXPECT_TRUE(t.dispatcher->jobRunning());

    ASSERT_TRUE(testing::waitUntil([&] { return allEnabled(w, true); }));
    const auto took = std::chrono::steady_clock::now() - start;
    // 1,483 search steps on the default set, each followed by a 10 ms pause.
    std::printf("Visier berechnen: %.0f ms for its 14830 ms of pauses\n",
                std::chrono::duration<double, std::milli>(took).count());
    EXPECT_FALSE(outOfOrder);
    EXPECT_EQ(rowsFilled.back(), 8);
    EXPECT_GE(rowsFilled.size(), 3u);  // the window saw rows come while the job ran

    // Rows from 90 m (first) to 18 m: angles fall, sights are AbstandAugeVisier x tan.
    double previous = 90.0;
    for (int row = 7; row >= 0; --row) {
        const std::string angleText = w.angleLabels[std::size_t(row)]->text();
        ASSERT_GT(angleText.size(), 2u);
        ASSERT_EQ(angleText.substr(angleText.size() - 2), "°") << angleText;
        const double angle = parseFloat(angleText.substr(0, angleText.size() - 2));
        EXPECT_LT(angle, previous) << angleText;
        previous = angle;
        const std::string sightText = w.sightLabels[std::size_t(row)]->text();
        const double sight = parseFloat(sightText);
        const double expected = 1000 * std::tan(angle * 3.141592653589793 / 180);
        EXPECT_LT(std::fabs(sight - expected), 0.2) << sightText;
    }
    EXPECT_EQ(w.angleLabels[7]->text(), "7.53°");
    // Distance restored; winkelField shows the angle found for it, distanceField untouched.
    EXPECT_EQ(t.state.params.Distance, 90);
    EXPECT_EQ(w.distanceField->text(), "90");
    EXPECT_EQ(w.winkelField->text(), formatDecimals(float(t.state.params.Winkel), 2));
    EXPECT_LT(std::fabs(t.state.params.Winkel - 7.53), 0.015);
    // The final search came up from the 18 m angle.
    EXPECT_GE(t.state.results.heightAtTarget, t.state.params.HoeheZiel);
    expectTheLastIntegrationShown(t);
}

TEST(Closing, TheWindowStopsTheJob) {
    WindowUnderTest t;
    ASSERT_TRUE(t.window);
    const MainWindow& w = t.w();
    click(w.visierButton);
    ASSERT_TRUE(testing::waitUntil([&] { return w.winkelField->text() != "6.50"; }));
    ASSERT_TRUE(t.dispatcher->jobRunning());
    // The job goes on while the window takes nothing: what it hands over meanwhile waits
    // in the window's queue when the window closes.
    std::this_thread::sleep_for(200ms);
    const std::string angle = w.winkelField->text();
    const Picture picture = w.plotCanvas->picture();
    const auto closedAt = std::chrono::steady_clock::now();
    testing::driver().closeWindow(t.w().window());
    // The close returns when the job's threads have ended, long before the sight table.
    EXPECT_FALSE(t.dispatcher->jobRunning());
    const auto took = std::chrono::steady_clock::now() - closedAt;
    std::printf("closing: the job's threads ended after %.2f ms\n",
                std::chrono::duration<double, std::milli>(took).count());
    // The sight table's pauses alone take 14.8 s: a close that waited for the job could not
    // return sooner.
    EXPECT_LT(took, 10s);
    EXPECT_EQ(t.state.quitRequested.load(), 1);
    // Nothing the job queued arrives at a closed window any more.
    testing::driver().processEvents(200ms);
    EXPECT_EQ(w.winkelField->text(), angle);
    EXPECT_EQ(w.plotCanvas->picture().pixels(), picture.pixels());
    EXPECT_EQ(w.angleLabels[0]->text(), "---");  // the 18 m row was never reached
}

}  // namespace tarvenix
