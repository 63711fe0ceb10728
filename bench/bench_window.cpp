// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the window's picture path on this system's toolkit: one drawing into the
// canvas picture, one step of the launch-angle search as a job takes it (integration,
// drawing, hand-off to the GUI thread), and the whole default sight table against the floor
// its pauses set.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "app/gui/windowjobhost.h"
#include "app/logic/layout.h"
#include "flight/parameters.h"
#include "flight/trajectory.h"
#include "platform/numbertext.h"
#include "platform/qt/qttoolkit.h"
#include "platform/toolkit/jobthread.h"
#include "platform/toolkit/toolkit.h"
#include "plot/plot.h"
#include "solvers/jobs.h"

namespace {

// Fonts, surfaces and windows need the toolkit; the benchmarks run headless.
tarvenix::Toolkit& toolkit() {
    static int argc = 1;
    static char name[] = "tarvenix_bench";
    static char* argv[] = {name, nullptr};
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Never destroyed: at exit the toolkit's own statics may already be gone.
    static tarvenix::Toolkit* kit = tarvenix::makeQtToolkit(argc, argv).release();
    return *kit;
}

// The layout of the design screen with the program's plot font.
tarvenix::PlotGeometry designGeometry() {
    tarvenix::PlotGeometry geometry = tarvenix::layoutGeometry({1024, 768});
    geometry.plotFont = toolkit().loadFont("Arial", 8, false);
    return geometry;
}

// One drawing of the default trajectory (about 16,000 points) into a 1014 x 200 picture,
// text included.
void BM_renderPlot(benchmark::State& state) {
    toolkit();
    const tarvenix::ParameterSet params = tarvenix::defaultParameterSet();
    tarvenix::TrajectoryList list;
    tarvenix::FlightResults results;
    const tarvenix::TrajectorySummary summary =
        tarvenix::integrateTrajectory(params, list, results);
    const tarvenix::PlotGeometry geometry = designGeometry();
    const auto surface = toolkit().makeSurface(geometry.canvasWidth, geometry.canvasHeight);
    for (auto _ : state) {
        tarvenix::ResultLines lines =
            tarvenix::renderPlot(summary, list, results.flightPathLength, params.V0,
                                 params.Distance, geometry, *surface);
        benchmark::DoNotOptimize(lines);
        const tarvenix::Picture picture = surface->takePicture();
        benchmark::DoNotOptimize(picture.pixels());
    }
    state.counters["points"] = static_cast<double>(list.size());
}
BENCHMARK(BM_renderPlot)->Unit(benchmark::kMicrosecond);

// Hands pictures and texts to a shown window's canvas and field, as the window does.
class WindowReceiver final : public tarvenix::JobReceiver {
  public:
    WindowReceiver()
        : queue_(toolkit().makeQueue()),
          window_(toolkit().openWindow(0, 0, {1024, 240}, "Tarvenix",
                                       toolkit().loadFont("Arial", 10, true))),
          canvas_(window_->addCanvas({0, 0, 1016, 202})),
          field_(window_->addTextField({0, 210, 100, 20}, "", false)) {
        window_->show();
    }
    tarvenix::GuiQueue& queue() override { return *queue_; }
    void takePicture(tarvenix::Picture picture, const tarvenix::ResultLines& lines) override {
        canvas_.setPicture(std::move(picture));
        canvas_.setDescription(lines);
    }
    void takeText(tarvenix::JobField, const std::string& text) override { field_.setText(text); }

  private:
    std::unique_ptr<tarvenix::GuiQueue> queue_;
    std::unique_ptr<tarvenix::Window> window_;
    tarvenix::Canvas& canvas_;
    tarvenix::Control& field_;
};

// Takes pictures and texts on the GUI thread and only keeps them, as hidden widgets would:
// the cost of the hand-off without the repaint.
class KeepingReceiver final : public tarvenix::JobReceiver {
  public:
    KeepingReceiver() : queue_(toolkit().makeQueue()) {}
    tarvenix::GuiQueue& queue() override { return *queue_; }
    void takePicture(tarvenix::Picture picture, const tarvenix::ResultLines& lines) override {
        picture_ = std::move(picture);
        lines_ = lines;
    }
    void takeText(tarvenix::JobField, const std::string& text) override { text_ = text; }

  private:
    std::unique_ptr<tarvenix::GuiQueue> queue_;
    tarvenix::Picture picture_;
    tarvenix::ResultLines lines_;
    std::string text_;
};

// Lets the GUI thread take what has been posted to it so far, as one turn of its event
// loop does. The calls arrive through a socket notifier, which sendPostedEvents() alone
// never looks at.
void runPostedCalls() {
    QCoreApplication::processEvents();
}

// One 0.01 deg step of the launch-angle search without its 10 ms pause: the integration,
// the drawing into the job's picture, the queued hand-off of picture and angle text, and
// their arrival at the widgets.
void BM_searchStep(benchmark::State& state) {
    tarvenix::ParameterSet params = tarvenix::defaultParameterSet();
    tarvenix::TrajectoryList list;
    tarvenix::FlightResults results;
    const tarvenix::PlotGeometry geometry = designGeometry();
    KeepingReceiver receiver;
    tarvenix::StopSignal stop;
    tarvenix::WindowJobHost host({params, list, results, geometry}, toolkit(), receiver, stop);
    double step = 0.01;
    for (auto _ : state) {
        params.Winkel = params.Winkel + step;
        if (params.Winkel > 8.0 || params.Winkel < 6.0)
            step = -step;
        host.computeTrajectory();
        host.showText(tarvenix::JobField::winkelField,
                      tarvenix::formatDecimals(static_cast<float>(params.Winkel), 2));
        // What has arrived so far reaches the widgets, as in the window's event loop.
        runPostedCalls();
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
    tarvenix::ParameterSet params;
    tarvenix::TrajectoryList list;
    list.reserve(32768);  // as start-up does
    tarvenix::FlightResults results;
    const tarvenix::PlotGeometry geometry = designGeometry();
    std::atomic<std::int32_t> cancelFlag{0};
    WindowReceiver receiver;
    tarvenix::JobThread jobs(receiver.queue());
    tarvenix::JobInputs inputs;
    inputs.abstandAugeVisier = "1000";
    double seconds = 0.0;
    double floorSeconds = 0.0;
    for (auto _ : state) {
        params = tarvenix::defaultParameterSet();
        std::int64_t pausedMs = 0;
        const auto start = std::chrono::steady_clock::now();
        const bool started = jobs.start(
            [&](tarvenix::StopSignal& stop) {
                tarvenix::WindowJobHost host({params, list, results, geometry}, toolkit(), receiver,
                                             stop);
                PauseCountingHost counting(host);
                tarvenix::JobContext ctx{params, results, cancelFlag, counting};
                tarvenix::runSightTable(ctx, inputs);
                pausedMs = counting.pausedMs();
            },
            [] { toolkit().quit(); });
        if (!started) {
            state.SkipWithError("the job thread could not start");
            break;
        }
        toolkit().run();
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
