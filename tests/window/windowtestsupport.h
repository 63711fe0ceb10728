// SPDX-License-Identifier: GPL-3.0-or-later
// What every window test shares: the driver made by the test program's main, a working
// directory of the test's own, message boxes that fail the test unless it expects them,
// the fonts start-up loads, and the main window with its dispatcher over a fresh program
// state.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/gui/dispatcher.h"
#include "app/gui/mainwindow.h"
#include "app/logic/layout.h"
#include "app/logic/programstate.h"
#include "app/settings/settings.h"
#include "app/settings/settingsdocument.h"
#include "platform/filelayer.h"
#include "platform/toolkit/toolkit.h"
#include "plot/plot.h"
#include "tests/uniquedirectory.h"
#include "tests/window/toolkitdriver.h"

namespace tarvenix {

// Rectangles and sizes as a failing check shows them.
inline void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
inline void PrintTo(const ScreenSize& s, std::ostream* out) {
    *out << s.width << " x " << s.height;
}

}  // namespace tarvenix

namespace tarvenix::testing {

// The driver windowtestmain.cpp made before the first test; it lives until the last.
ToolkitDriver& driver();
inline Toolkit& toolkit() {
    return driver().toolkit();
}

// How long a test waits for what must come. Generous, so that only a fault can use it up
// (a sanitizer build runs a whole sight table in well under a minute); a wait that runs out
// fails the test instead of hanging it.
inline constexpr std::chrono::milliseconds patience{120000};

inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = patience) {
    return driver().waitFor(condition, timeout);
}

// Runs `tick` on the GUI thread every period while any event loop runs (the program's, a
// message box's, a wait's), for as long as the object lives.
class Every {
  public:
    Every(std::chrono::milliseconds period, std::function<void()> tick) : period_(period) {
        driver().every(period, std::move(tick));
    }
    ~Every() { driver().every(period_, {}); }
    Every(const Every&) = delete;
    Every& operator=(const Every&) = delete;

  private:
    std::chrono::milliseconds period_;
};

// Where every shown message box goes: a test that expects boxes installs a recorder with
// ExpectMessages; any other box fails the running test (the driver has answered it).
void onMessageShown(const ShownMessage& message);

class ExpectMessages {
  public:
    // `onShown` runs while the box is on screen, after it has been recorded.
    explicit ExpectMessages(std::function<void(const ShownMessage&)> onShown = {});
    ~ExpectMessages();
    ExpectMessages(const ExpectMessages&) = delete;
    ExpectMessages& operator=(const ExpectMessages&) = delete;

    // "title\ntext" of every box shown so far, in order.
    const std::vector<std::string>& shown() const { return shown_; }

  private:
    friend void onMessageShown(const ShownMessage& message);
    std::function<void(const ShownMessage&)> onShown_;
    std::vector<std::string> shown_;
    ExpectMessages* previous_;
};

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The settings file is opened by its bare name, so a test works in a directory of its own
// and returns to the old one afterwards.
class ScratchWorkingDirectory {
  public:
    ScratchWorkingDirectory() : previous_(std::filesystem::current_path()) {
        dir_ = makeUniqueDirectory("tarvenix-window-");
        if (dir_.empty()) {
            ADD_FAILURE() << "no temporary directory";
            return;
        }
        std::filesystem::current_path(dir_);
    }
    ~ScratchWorkingDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        if (!dir_.empty())
            std::filesystem::remove_all(dir_, ignored);
    }
    ScratchWorkingDirectory(const ScratchWorkingDirectory&) = delete;
    ScratchWorkingDirectory& operator=(const ScratchWorkingDirectory&) = delete;

    std::filesystem::path iniPath() const { return dir_ / "Tarvenix.ini"; }
    std::string iniBytes() const { return readBytes(iniPath()); }
    // -1 while there is no file.
    long long iniSize() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(iniPath(), error);
        return error ? -1 : static_cast<long long>(size);
    }

  private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// The fonts as start-up loads them: a drawing starts with the system's font and switches
// to Arial 8 pt; every control has Arial 10 pt bold.
inline FontDescription programPlotFont() {
    return toolkit().loadFont("Arial", 8, false);
}
inline FontDescription programControlFont() {
    return toolkit().loadFont("Arial", 10, true);
}

// The screen the layout is designed for.
inline constexpr ScreenSize designScreen{1024, 768};

// The layout for the usable screen with the plot font, as start-up fixes them.
inline PlotGeometry programGeometry(ScreenSize usable = designScreen) {
    PlotGeometry geometry = layoutGeometry(usable);
    geometry.plotFont = programPlotFont();
    return geometry;
}

// The main window with its dispatcher over a program state loaded from a new settings file
// in a working directory of its own, laid out for a chosen usable screen; the settings
// file is handled through the given file layer.
struct WindowUnderTest {
    explicit WindowUnderTest(ScreenSize usable = designScreen, FileLayer& files = systemFileLayer())
        : settings(files) {
        loadSettings(settings, state.params);                // creates the file with the defaults
        state.trajectory.reserve(reservedTrajectoryPoints);  // as start-up does
        state.geometry = programGeometry(usable);
        window =
            MainWindow::open(toolkit(), state.params, state.geometry, usable, programControlFont());
        if (window)
            dispatcher = std::make_unique<Dispatcher>(toolkit(), state, settings, *window);
        else
            ADD_FAILURE() << "the window did not open";
    }
    ~WindowUnderTest() {
        dispatcher.reset();
        window.reset();
        settings.close();
        // What the toolkit deletes later goes now, while this test still runs.
        driver().processEvents();
    }
    WindowUnderTest(const WindowUnderTest&) = delete;
    WindowUnderTest& operator=(const WindowUnderTest&) = delete;

    MainWindow& w() { return *window; }

    ScratchWorkingDirectory workingDirectory;
    ProgramState state;
    SettingsDocument settings;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<Dispatcher> dispatcher;
};

// The picture and result lines of one integration of `params`, drawn here on a surface of
// the toolkit's own with the program's fonts: what the canvas must show after it.
struct ReferenceDrawing {
    Picture picture;
    ResultLines lines;
    std::size_t points = 0;  // in the trajectory list
};

inline ReferenceDrawing drawReference(const ParameterSet& params, const PlotGeometry& geometry) {
    ReferenceDrawing drawing;
    TrajectoryList trajectory;
    FlightResults results;
    const std::unique_ptr<PictureSurface> surface =
        toolkit().makeSurface(geometry.canvasWidth, geometry.canvasHeight);
    drawing.lines = computeTrajectory(params, trajectory, results, geometry, *surface);
    drawing.picture = surface->takePicture();
    drawing.points = trajectory.size();
    return drawing;
}

// Where two pictures first differ, for a failure message.
inline std::string firstDifference(const Picture& a, const Picture& b) {
    if (a.isNull() || b.isNull())
        return a.isNull() ? "the first picture is null" : "the second picture is null";
    if (a.width() != b.width() || a.height() != b.height()) {
        return "sizes " + std::to_string(a.width()) + " x " + std::to_string(a.height()) + " and " +
               std::to_string(b.width()) + " x " + std::to_string(b.height());
    }
    for (std::int32_t y = 0; y < a.height(); ++y) {
        for (std::int32_t x = 0; x < a.width(); ++x) {
            if (a.at(x, y) != b.at(x, y))
                return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return "no difference";
}

inline int countPixels(const Picture& picture, std::uint32_t argb) {
    int n = 0;
    for (std::int32_t y = 0; y < picture.height(); ++y) {
        for (std::int32_t x = 0; x < picture.width(); ++x)
            n += picture.at(x, y) == argb;
    }
    return n;
}

inline constexpr std::uint32_t red = 0xFFFF0000u;

}  // namespace tarvenix::testing
