// SPDX-License-Identifier: GPL-3.0-or-later
// The main window built from the control table: every handle the program uses is the control
// its row made, of the kind its row names, with the row's text.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/gui/dispatcher.h"
#include "app/gui/mainwindow.h"
#include "app/logic/controltable.h"
#include "app/logic/layout.h"
#include "faketoolkit.h"

namespace tarvenix {
namespace {

// Only the window matters here; it has no queue to hand a job's results over.
class WindowOnlyToolkit final : public Toolkit {
  public:
    // The fixed design screen of 1024 × 768 makes every layout scale factor 1.
    ScreenSize usableScreen() override { return {1024, 768}; }
    FontDescription loadFont(std::string_view face, int points, bool bold) override {
        return {std::string(face), points, bold, false};
    }
    std::unique_ptr<Window> openWindow(int, int, ScreenSize client, std::string_view,
                                       const FontDescription&) override {
        // Lets a test make window opening fail.
        if (refuse)
            return nullptr;
        return std::make_unique<testing::FakeWindow>(client);
    }
    void showMessage(std::string_view, std::string_view) override {}
    // No queue. The dispatcher test below depends on this to show the job buttons doing nothing.
    std::unique_ptr<GuiQueue> makeQueue() override { return nullptr; }
    // Every surface is a NoPixelsSurface, so no drawing made through it yields a picture.
    std::unique_ptr<PictureSurface> makeSurface(int, int) const override {
        return std::make_unique<testing::NoPixelsSurface>();
    }
    void run() override {}
    void quit() override {}

    bool refuse = false;
};

// Opens the main window with the default parameter set on the design screen. When the toolkit
// refuses the window, the result is null, as NoControlsWithoutAWindow checks.
std::unique_ptr<MainWindow> openDefault(WindowOnlyToolkit& toolkit) {
    const ScreenSize usable{1024, 768};
    return MainWindow::open(toolkit, defaultParameterSet(), layoutGeometry(usable), usable,
                            toolkit.loadFont("Arial", 10, true));
}

// Every handle with the name of the row that made its control.
std::vector<std::pair<std::string, const Widget*>> namedHandles(const MainWindow& w) {
    // Each name must equal the name of a row in the control table, because the test looks the row
    // up by name. The order of the list does not matter.
    std::vector<std::pair<std::string, const Widget*>> handles = {
        {"plotCanvas", w.plotCanvas},
        {"cwField", w.cwField},
        {"rhoField", w.rhoField},
        {"diameterField", w.diameterField},
        {"massField", w.massField},
        {"v0Field", w.v0Field},
        {"gField", w.gField},
        {"winkelField", w.winkelField},
        {"distanceField", w.distanceField},
        {"hoeheZielField", w.hoeheZielField},
        {"abstandAugeVisierField", w.abstandAugeVisierField},
        {"distanz1Field", w.distanz1Field},
        {"sight1Field", w.sight1Field},
        {"distanz2Field", w.distanz2Field},
        {"sight2Field", w.sight2Field},
        {"differenzLabel", w.differenzLabel},
        {"pressureField", w.pressureField},
        {"temperatureField", w.temperatureField},
        {"altitudeField", w.altitudeField},
        {"densityLabel", w.densityLabel},
        {"dichteButton", w.dichteButton},
        {"visierButton", w.visierButton},
        {"v0Button", w.v0Button},
        {"cwButton", w.cwButton},
        {"speichernButton", w.speichernButton},
        {"berechnenButton", w.berechnenButton},
        {"winkelButton", w.winkelButton},
        {"abbrechenButton", w.abbrechenButton},
    };
    // The per-row names come from angleLabelName and sightLabelName, which the control table test
    // ties to names such as "angleLabel18".
    for (std::size_t row = 0; row < sightDistances.size(); ++row) {
        handles.emplace_back(std::string(angleLabelName(row)), w.angleLabels[row]);
        handles.emplace_back(std::string(sightLabelName(row)), w.sightLabels[row]);
    }
    return handles;
}

// Gives the strings FakeWindow records for each kind. A value outside the enumeration gets an
// empty string, which matches no recorded kind.
const char* kindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::canvas:
            return "canvas";
        case ControlKind::label:
            return "label";
        case ControlKind::textField:
            return "field";
        case ControlKind::digitsField:
            return "digits";
        case ControlKind::button:
            return "button";
    }
    return "";
}

TEST(MainWindow, EveryHandleIsTheControlOfItsRow) {
    WindowOnlyToolkit toolkit;
    const auto window = openDefault(toolkit);
    ASSERT_TRUE(window);
    const auto& table = controlTable();
    // The window makes one control per table row, so an index into the table is also an index into
    // controls() and into kinds.
    ASSERT_EQ(window->controls().size(), table.size());
    // The cast holds because this toolkit's openWindow makes only FakeWindow objects.
    const auto& kinds = static_cast<testing::FakeWindow&>(window->window()).kinds;
    const ParameterSet params = defaultParameterSet();
    std::set<const Widget*> distinct;
    for (const auto& [name, handle] : namedHandles(*window)) {
        SCOPED_TRACE(name);
        ASSERT_NE(handle, nullptr);
        distinct.insert(handle);
        std::size_t index = 0;
        // A linear search by name. A name missing from the table leaves index at the table size,
        // and the assertion below fails.
        while (index < table.size() && table[index].name != name)
            ++index;
        ASSERT_LT(index, table.size());
        EXPECT_EQ(handle, window->controls()[index]);
        EXPECT_EQ(kinds[index], kindName(table[index].kind));
        // The canvas is expected to be the only handle that is not a Control; every other handle
        // must show its row's initial text.
        if (const auto* control = dynamic_cast<const Control*>(handle)) {
            EXPECT_EQ(control->text(), initialText(table[index], params));
        } else {
            EXPECT_EQ(table[index].kind, ControlKind::canvas) << "only the canvas has no text";
        }
    }
    // The set has as many members as the list only if no two names share a handle.
    EXPECT_EQ(distinct.size(), namedHandles(*window).size());
    // Only named rows have handles: the plain labels are the rest of the table.
    std::size_t named = 0;
    for (const ControlRow& row : table)
        named += row.name.empty() ? 0 : 1;
    // Each handle was found in a named row, and no two handles are equal. With equal counts, each
    // named row of the table has exactly one handle in the list.
    EXPECT_EQ(named, distinct.size());
}

TEST(MainWindow, JobFieldsAreTheirHandles) {
    WindowOnlyToolkit toolkit;
    const auto w = openDefault(toolkit);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->jobControl(JobField::winkelField), w->winkelField);
    EXPECT_EQ(w->jobControl(JobField::v0Field), w->v0Field);
    EXPECT_EQ(w->jobControl(JobField::cwField), w->cwField);
    EXPECT_EQ(w->jobControl(JobField::differenzLabel), w->differenzLabel);
    for (std::size_t row = 0; row < sightDistances.size(); ++row) {
        EXPECT_EQ(w->jobControl(JobField::angleLabel(row)), w->angleLabels[row]);
        EXPECT_EQ(w->jobControl(JobField::sightLabel(row)), w->sightLabels[row]);
    }
    // One past the last sight row there is no control, so the index gives null rather than a
    // neighbouring handle.
    EXPECT_EQ(w->jobControl(JobField::angleLabel(sightDistances.size())), nullptr);
}

TEST(MainWindow, NoControlsWithoutAWindow) {
    WindowOnlyToolkit toolkit;
    toolkit.refuse = true;
    EXPECT_EQ(openDefault(toolkit), nullptr);
}

// A system that refuses the posted-call queue leaves the job buttons without effect, and
// everything that runs on the GUI thread working.
TEST(Dispatcher, WithoutAQueueTheJobButtonsDoNothing) {
    WindowOnlyToolkit toolkit;
    const auto window = openDefault(toolkit);
    ASSERT_TRUE(window);
    ProgramState state;
    state.params = defaultParameterSet();
    state.geometry = layoutGeometry({1024, 768});
    SettingsDocument settings;
    Dispatcher dispatcher(toolkit, state, settings, *window);
    // Calls the stored handler directly. The cast holds because FakeWindow makes every button as a
    // FakeButton.
    const auto press = [](Button* button) { static_cast<testing::FakeButton*>(button)->clicked(); };
    for (Button* button :
         {window->winkelButton, window->visierButton, window->v0Button, window->cwButton}) {
        // With no queue, a job button starts no job and disables no control.
        press(button);
        EXPECT_FALSE(dispatcher.jobRunning());
        for (Widget* control : window->controls())
            EXPECT_TRUE(control->enabled());
    }
    press(window->dichteButton);
    // The density comes from the initial fields 0 m, 1015 hPa and 20 degC, which give "1.21" as in
    // the read-back test.
    EXPECT_EQ(window->densityLabel->text(), "1.21");
    press(window->berechnenButton);
    // "Berechnen" computes the trajectory on the GUI thread, so it is available at once without a
    // queue.
    EXPECT_FALSE(state.trajectory.empty());
    press(window->abbrechenButton);
    // "Abbrechen" raises the cancel flag even with no job running. According to jobs.h, whoever
    // starts a job clears such a stale flag first.
    EXPECT_EQ(state.cancelFlag.load(), 1);
}

}  // namespace
}  // namespace tarvenix
