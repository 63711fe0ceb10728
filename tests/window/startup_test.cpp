// SPDX-License-Identifier: GPL-3.0-or-later
// The whole run of the program in a working directory of its own: start-up with its
// disclaimer before the window, the window, closing and the settings file it leaves (or the
// notice that it could not be written), the exit code, and a close while a job runs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/startup.h"
#include "tests/settings/faultyfiles.h"
#include "tests/window/windowtestsupport.h"

namespace tarvenix {
using namespace std::chrono_literals;

namespace {

const std::string disclaimer =
    "Hinweis\n"
    "Da sehr viele Faktoren den Pfeilflug beeinflussen, können die berechneten Werte nur als "
    "gobe Einschätzung dienen. Errechnete Visiereinstellungen können falsch sein und müssen auf "
    "einem geeigneten Gelände geprüft werden.\r\n"
    "Für etwaige Fehler wird keine Haftung übernommen.\r\n"
    "\r\n";

std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> result(1);
    for (const char c : bytes) {
        if (c == '\n')
            result.emplace_back();
        else
            result.back() += c;
    }
    return result;
}

// runProgram with the real window, watched: the opener notes the window it made, and once
// the program's own event loop runs, `whenShown` acts on it once and `afterwards` at every
// later tick while the run lasts.
struct WatchedRun {
    RunOptions options;
    MainWindow* window = nullptr;
    std::size_t boxesBeforeWindow = 0;
    std::function<void(MainWindow&)> whenShown;
    std::function<void(MainWindow&)> afterwards;
    bool acted = false;

    explicit WatchedRun(const testing::ExpectMessages& boxes) {
        options.openWindow = [this, &boxes](Toolkit& toolkit, const ParameterSet& params,
                                            const PlotGeometry& geometry, ScreenSize usable,
                                            const FontDescription& font) {
            std::unique_ptr<MainWindow> made =
                MainWindow::open(toolkit, params, geometry, usable, font);
            window = made.get();
            boxesBeforeWindow = boxes.shown().size();
            return made;
        };
    }

    int run() {
        int exitCode = -1;
        {
            testing::Every tick(5ms, [this] {
                if (window == nullptr || !whenShown)
                    return;
                if (!acted) {
                    acted = true;
                    whenShown(*window);
                } else if (afterwards) {
                    afterwards(*window);
                }
            });
            exitCode = runProgram(testing::toolkit(), options);
        }
        window = nullptr;  // gone with the run
        return exitCode;
    }
};

}  // namespace

TEST(Program, FirstStartShowsTheDisclaimerFirstAndWritesTheDefaultsAtTheEnd) {
    testing::ScratchWorkingDirectory dir;
    long long fileSizeAtDisclaimer = -2;
    testing::ExpectMessages boxes(
        [&](const testing::ShownMessage&) { fileSizeAtDisclaimer = dir.iniSize(); });
    WatchedRun run(boxes);
    std::vector<std::string> texts;
    long long sizeWhileOpen = -2;
    run.whenShown = [&](MainWindow& w) {
        for (Control* field :
             {w.cwField, w.rhoField, w.diameterField, w.massField, w.v0Field, w.gField,
              w.winkelField, w.distanceField, w.hoeheZielField, w.abstandAugeVisierField}) {
            texts.push_back(field->text());
        }
        sizeWhileOpen = dir.iniSize();
        testing::driver().closeWindow(w.window());
    };

    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(disclaimerText(), disclaimer.substr(disclaimer.find('\n') + 1));
    EXPECT_EQ(boxes.shown(), std::vector<std::string>{disclaimer});
    EXPECT_EQ(run.boxesBeforeWindow, 1u) << "the disclaimer comes before the window";
    EXPECT_TRUE(run.acted);
    // Created at once, written only when the document closes.
    EXPECT_EQ(fileSizeAtDisclaimer, 0);
    EXPECT_EQ(sizeWhileOpen, 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"3.05", "1.20", "6.50", "18.50", "65.00", "9.8067",
                                               "6.50", "90", "-0.20", "1000"}));

    const std::vector<std::string> ini = lines(dir.iniBytes());
    ASSERT_EQ(ini.size(), 19u);  // 18 lines, each ending in CR LF
    for (std::size_t i = 0; i < 18; ++i)
        EXPECT_EQ(ini[i].back(), '\r') << i;
    EXPECT_TRUE(ini[18].empty());
    EXPECT_EQ(ini[0], "\xEF\xBB\xBF\r");
    EXPECT_EQ(ini[1], "[Global]\r");
    EXPECT_EQ(ini[4], "[Parameter]\r");
    EXPECT_EQ(ini[7].rfind("CW = 3.04999999999999", 0), 0u) << ini[7];
    EXPECT_EQ(ini[11], "V0 = 65.000000\r");
    EXPECT_EQ(ini[14], "Winkel = 6.5\r");
    EXPECT_EQ(ini[16], "Hoehe Ziel = -0.200000\r");
    EXPECT_EQ(ini[17], "Abstand Auge Visier = 1000\r");
}

TEST(Program, ExistingSettingsAreShownAndLeftAsTheyAre) {
    testing::ScratchWorkingDirectory dir;
    const std::string content = "[parameter]\r\ncw = 2.5\r\nDistance = 70 m\r\n";
    {
        std::FILE* file = std::fopen("Tarvenix.ini", "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }
    testing::ExpectMessages boxes;
    WatchedRun run(boxes);
    std::vector<std::string> texts;
    run.whenShown = [&](MainWindow& w) {
        for (Control* field : {w.cwField, w.distanceField, w.v0Field})
            texts.push_back(field->text());
        testing::driver().closeWindow(w.window());
    };
    EXPECT_EQ(run.run(), 0);
    EXPECT_EQ(boxes.shown(), std::vector<std::string>{disclaimer});
    EXPECT_EQ(texts, (std::vector<std::string>{"2.50", "70", "65.00"}));
    EXPECT_EQ(dir.iniBytes(), content);
}

TEST(Program, AWindowThatCannotOpenEndsTheProgram) {
    testing::ScratchWorkingDirectory dir;
    testing::ExpectMessages boxes;
    RunOptions options;
    bool asked = false;
    options.openWindow = [&](Toolkit&, const ParameterSet&, const PlotGeometry&, ScreenSize,
                             const FontDescription&) {
        asked = true;
        return std::unique_ptr<MainWindow>();
    };
    EXPECT_EQ(runProgram(testing::toolkit(), options), 0);
    EXPECT_TRUE(asked);
    EXPECT_EQ(boxes.shown(),
              (std::vector<std::string>{
                  disclaimer, "Tarvenix\nDas Programmfenster konnte nicht geöffnet werden."}));
    // The settings document is closed all the same: the defaults reach the disk.
    EXPECT_EQ(lines(dir.iniBytes()).size(), 19u);
}

// Start-up creates the file silently; the write of the defaults at the end fails, is told
// before the program ends, and leaves the file as it was.
TEST(Program, AFailedWriteAtShutdownIsToldBeforeTheEnd) {
    testing::ScratchWorkingDirectory dir;
    testing::ExpectMessages boxes;
    testing::FaultyFiles files;
    files.failEvery(testing::FaultyFiles::Call::write, FileError::noSpace);
    WatchedRun run(boxes);
    run.options.files = &files;
    std::size_t boxesAtClose = 0;
    run.whenShown = [&](MainWindow& w) {
        boxesAtClose = boxes.shown().size();
        testing::driver().closeWindow(w.window());
    };
    EXPECT_EQ(run.run(), 0);
    EXPECT_TRUE(run.acted);
    EXPECT_EQ(boxesAtClose, 1u);  // the disclaimer only
    EXPECT_EQ(boxes.shown(),
              (std::vector<std::string>{disclaimer,
                                        "Hinweis\nDie Parameter konnten nicht in Tarvenix.ini "
                                        "gespeichert werden. Auf dem Datenträger ist kein Platz "
                                        "mehr frei."}));
    EXPECT_EQ(dir.iniSize(), 0);
}

TEST(Program, ClosingDuringAJobEndsTheProgramAtOnce) {
    testing::ScratchWorkingDirectory dir;
    testing::ExpectMessages boxes;
    WatchedRun run(boxes);
    bool jobWasRunning = false;
    bool closed = false;
    std::chrono::steady_clock::time_point closedAt;
    run.whenShown = [&](MainWindow& w) { testing::driver().click(*w.visierButton); };
    // Close once the job has shown a step of its first search.
    run.afterwards = [&](MainWindow& w) {
        if (closed || w.winkelField->text() == "6.50")
            return;
        closed = true;
        jobWasRunning = !w.visierButton->enabled();
        closedAt = std::chrono::steady_clock::now();
        testing::driver().closeWindow(w.window());
    };
    EXPECT_EQ(run.run(), 0);
    const auto took = std::chrono::steady_clock::now() - closedAt;
    std::printf("close during a job to the end of the run: %.1f ms\n",
                std::chrono::duration<double, std::milli>(took).count());
    ASSERT_TRUE(closed);
    EXPECT_TRUE(jobWasRunning);
    // The sight table's pauses alone take 14.8 s: a run that waited for the job could not
    // end sooner than that after the close.
    EXPECT_LT(took, 10s);
    EXPECT_EQ(lines(dir.iniBytes()).size(), 19u);  // the settings document was closed
    EXPECT_EQ(boxes.shown(), std::vector<std::string>{disclaimer});
}

}  // namespace tarvenix
