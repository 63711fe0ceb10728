// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the Qt layer: one drawing into the canvas picture, one step of the
// launch-angle search as a job takes it (integration, drawing, hand-off to the GUI thread),
// and the whole default sight table against the floor its pauses set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "app/gui/qtjobhost.h"
#include "app/logic/layout.h"
#include "flight/parameters.h"
#include "flight/trajectory.h"
#include "platform/numbertext.h"
#include "platform/qt/canvas.h"
#include "platform/qt/fonts.h"
#include "platform/qt/imagesurface.h"
#include "platform/qt/jobthread.h"
#include "plot/plot.h"
#include "solvers/jobs.h"

namespace {

// Fonts and widgets need an application; the benchmarks run headless.
QApplication& application() {
    static int argc = 1;
    static char name[] = "tarvenix_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: at exit Qt's own statics may already be gone (a shown widget leaves
    // a pointing device behind that the application's destructor would then touch).
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

tarvenix::PlotFonts plotFonts() {
    return {tarvenix::systemFontDescription(), tarvenix::plotFontDescription()};
}

// One drawing of the default trajectory (about 16,000 points) into a 1014 x 200 picture,
// text included.
void BM_renderPlot(benchmark::State& state) {
    application();
    const tarvenix::ParameterSet params = tarvenix::defaultParameterSet();
    tarvenix::TrajectoryList list;
    tarvenix::FlightResults results;
    const tarvenix::TrajectorySummary summary =
        tarvenix::integrateTrajectory(params, list, results);
    const tarvenix::PlotGeometry geometry = tarvenix::layoutGeometry({1024, 768});
    tarvenix::QImageSurface surface(geometry.canvasWidth, geometry.canvasHeight, plotFonts());
    for (auto _ : state) {
        tarvenix::ResultLines lines = tarvenix::renderPlot(
            summary, list, results.flightPathLength, params.V0, params.Distance, geometry, surface);
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(surface.picture().constBits());
    }
    state.counters["points"] = static_cast<double>(list.size());
}
BENCHMARK(BM_renderPlot)->Unit(benchmark::kMicrosecond);

// Hands pictures and texts to widgets, as the window does.
class WidgetReceiver final : public tarvenix::JobReceiver {
  public:
    // Shown, the widgets repaint as the window's do; hidden, they only take the data.
    explicit WidgetReceiver(bool shown = false) : canvas_(&parent_), field_(&parent_) {
        if (shown) {
            canvas_.setGeometry(0, 0, 1016, 202);
            field_.setGeometry(0, 210, 100, 20);
            parent_.resize(1024, 240);
            parent_.show();
        }
    }
    void takePicture(const QImage& picture, const tarvenix::ResultLines& lines) override {
        canvas_.setPicture(picture);
        canvas_.setDescription(lines);
    }
    void takeText(tarvenix::JobField, const std::string& text) override {
        field_.setText(QString::fromStdString(text));
    }

  private:
    QWidget parent_;
    tarvenix::PictureCanvas canvas_;
    QLineEdit field_;
};

// One 0.01 deg step of the launch-angle search without its 10 ms pause: the integration,
// the drawing into the job's picture, the queued hand-off of picture and angle text, and
// their arrival at the widgets.
void BM_searchStep(benchmark::State& state) {
    application();
    tarvenix::ParameterSet params = tarvenix::defaultParameterSet();
    tarvenix::TrajectoryList list;
    tarvenix::FlightResults results;
    const tarvenix::PlotGeometry geometry = tarvenix::layoutGeometry({1024, 768});
    WidgetReceiver receiver;
    tarvenix::StopSignal stop;
    tarvenix::QtJobHost host({params, list, results, geometry}, plotFonts(), receiver, stop);
    double step = 0.01;
    for (auto _ : state) {
        params.Winkel = params.Winkel + step;
        if (params.Winkel > 8.0 || params.Winkel < 6.0)
            step = -step;
        host.computeTrajectory();
        host.showText(tarvenix::JobField::winkelField,
                      tarvenix::formatDecimals(static_cast<float>(params.Winkel), 2));
        // The calls arrive through a socket notifier, which sendPostedEvents() alone never
        // looks at: without this the pictures would pile up unseen.
        QCoreApplication::processEvents();
    }
    state.counters["points"] = static_cast<double>(list.size());
}
BENCHMARK(BM_searchStep)->Unit(benchmark::kMicrosecond);

// Passes everything on to the real host and adds up the pauses the job asks for.
class PauseCountingHost final : public tarvenix::JobHost {
  public:
    explicit PauseCountingHost(tarvenix::JobHost& host) : host_(host) {}
    void computeTrajectory() override { host_.computeTrajectory(); }
    void pause(int milliseconds) override {
        pausedMs_.fetch_add(milliseconds, std::memory_order_relaxed);
        host_.pause(milliseconds);
    }
    void showText(tarvenix::JobField field, std::string text) override {
        host_.showText(field, std::move(text));
    }
    std::int64_t pausedMs() const { return pausedMs_.load(std::memory_order_relaxed); }

  private:
    tarvenix::JobHost& host_;
    std::atomic<std::int64_t> pausedMs_{0};
};

// "Visier berechnen" on the default parameter set, as the window runs it: a job thread with
// the window's job host, the pictures and texts arriving at shown widgets through the GUI
// thread's event loop. The figure to watch is `ratio`, the wall time over the sum of the
// pauses (1,483 steps of 10 ms): how much the steps' own work adds to what the user waits.
void BM_sightTable(benchmark::State& state) {
    application();
    tarvenix::ParameterSet params;
    tarvenix::TrajectoryList list;
    list.reserve(32768);  // as start-up does
    tarvenix::FlightResults results;
    const tarvenix::PlotGeometry geometry = tarvenix::layoutGeometry({1024, 768});
    std::atomic<std::int32_t> cancelFlag{0};
    WidgetReceiver receiver(true);
    tarvenix::JobThread jobs(receiver);
    const tarvenix::PlotFonts fonts = plotFonts();
    tarvenix::JobInputs inputs;
    inputs.abstandAugeVisier = "1000";
    double seconds = 0.0;
    double floorSeconds = 0.0;
    for (auto _ : state) {
        params = tarvenix::defaultParameterSet();
        std::int64_t pausedMs = 0;
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        const bool started = jobs.start(
            [&](tarvenix::StopSignal& stop) {
                tarvenix::QtJobHost host({params, list, results, geometry}, fonts, receiver, stop);
                PauseCountingHost counting(host);
                tarvenix::JobContext ctx{params, results, cancelFlag, counting};
                tarvenix::runSightTable(ctx, inputs);
                pausedMs = counting.pausedMs();
            },
            [&] { loop.quit(); });
        if (!started) {
            state.SkipWithError("the job thread could not start");
            break;
        }
        loop.exec();
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        floorSeconds += static_cast<double>(pausedMs) / 1000.0;
    }
    if (floorSeconds > 0.0) {
        state.counters["ratio"] = seconds / floorSeconds;
        state.counters["floor_s"] =
            benchmark::Counter(floorSeconds, benchmark::Counter::kAvgIterations);
    }
}
BENCHMARK(BM_sightTable)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
