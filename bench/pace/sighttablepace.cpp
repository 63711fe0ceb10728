// SPDX-License-Identifier: GPL-3.0-or-later
// How fast "Visier berechnen" runs on the default parameters against what its pauses allow.
// First the 10 ms pause alone, 300 times, in the program's way and the standard library's;
// then the whole job as the window runs it, beside its serial floor: the same integrations
// on a job thread, each followed by the program's 10 ms pause, nothing else. The job runs
// on the program's own parts: the window's job host on a job thread, its drawing thread
// drawing on the toolkit's surfaces, the pictures and texts handed through the toolkit's
// queue to a shown window's canvas and field. It needs a screen (on Qt an offscreen one
// will do). A plain program, so that it runs under Wine as well as on Linux.
//
//   tarvenix_pace [runs]    runs of job and floor, alternating (3 by default; 0 for the
//                           pauses alone, without a window)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "app/gui/windowjobhost.h"
#include "app/logic/layout.h"
#include "bench/pace/pacetoolkit.h"
#include "bench/pace/pacewindow.h"
#include "bench/pace/timedhost.h"
#include "flight/parameters.h"
#include "flight/trajectory.h"
#include "platform/numbertext.h"
#include "platform/system/pausetimer.h"
#include "platform/toolkit/jobthread.h"
#include "platform/toolkit/toolkit.h"
#include "plot/plot.h"
#include "solvers/jobs.h"

namespace tarvenix::pace {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto stepPause = std::chrono::milliseconds(10);  // a search step's pause
constexpr int pauseCount = 300;

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double secondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// Each pause from a deadline taken just before it, as the job's host takes it.
void measurePauses(const char* name, const std::function<void(Clock::time_point)>& pause) {
    double sum = 0.0;
    double least = std::numeric_limits<double>::max();
    double most = 0.0;
    for (int i = 0; i < pauseCount; ++i) {
        const Clock::time_point start = Clock::now();
        pause(start + stepPause);
        const double ms = msBetween(start, Clock::now());
        sum += ms;
        least = std::min(least, ms);
        most = std::max(most, ms);
    }
    std::printf("  %-58s mean %6.3f ms  min %6.3f  max %6.3f\n", name, sum / pauseCount, least,
                most);
}

void measureClock() {
    constexpr int readings = 200'000;
    Clock::duration smallestStep = Clock::duration::max();
    const Clock::time_point first = Clock::now();
    Clock::time_point last = first;
    for (int i = 0; i < readings; ++i) {
        const Clock::time_point now = Clock::now();
        if (now > last)
            smallestStep = std::min(smallestStep, now - last);
        last = now;
    }
    std::printf("steady_clock: period %lld/%lld s, smallest step seen %lld ns, now() %.1f ns\n",
                static_cast<long long>(Clock::period::num),
                static_cast<long long>(Clock::period::den),
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(smallestStep).count()),
                std::chrono::duration<double, std::nano>(last - first).count() / readings);
}

void pauseTable() {
    std::printf("%d pauses of 10 ms after sharpenPauseTimer():\n", pauseCount);
    sharpenPauseTimer();
    StopSignal stop;
    measurePauses("StopSignal::sleepUntil (the program's pause)",
                  [&stop](Clock::time_point until) { stop.sleepUntil(until); });
    // The job's pause before it had a seam of its own.
    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<bool> stopped{false};
    measurePauses("condition_variable::wait_until, stop predicate (former)",
                  [&](Clock::time_point until) {
                      std::unique_lock lock(mutex);
                      wake.wait_until(lock, until, [&] { return stopped.load(); });
                  });
    measurePauses("std::this_thread::sleep_for(10 ms)",
                  [](Clock::time_point) { std::this_thread::sleep_for(stepPause); });
    measurePauses("std::this_thread::sleep_until(steady_clock)",
                  [](Clock::time_point until) { std::this_thread::sleep_until(until); });
    measureClock();
}

// Starts `body` on a job thread and runs the toolkit's event loop until the job's finish
// call ends it; the time from the start to that call, as the window's user sees it.
double timeJob(Toolkit& toolkit, JobThread& jobs, std::function<void(StopSignal&)> body) {
    const Clock::time_point start = Clock::now();
    if (!jobs.start(std::move(body), [&toolkit] { toolkit.quit(); })) {
        std::fprintf(stderr, "tarvenix_pace: the job thread could not start\n");
        std::exit(1);
    }
    toolkit.run();
    return secondsBetween(start, Clock::now());
}

// What one job and the program's parts around it need.
struct Stage {
    Toolkit& toolkit;
    PaceWindow& window;
    JobThread& jobs;
    const PlotGeometry& geometry;
};

struct JobRun {
    double seconds = 0.0;
    std::int64_t pausedMs = 0;
    double pausingSeconds = 0.0;
    int pauses = 0;
    std::vector<ParameterSet> integrations;
    int pictures = 0;
    int texts = 0;
};

JobRun runSightTableJob(const Stage& stage) {
    ParameterSet params = defaultParameterSet();
    TrajectoryList list;
    list.reserve(32768);  // as start-up does
    FlightResults results;
    std::atomic<std::int32_t> cancelFlag{0};
    JobInputs inputs;
    inputs.abstandAugeVisier = formatInteger(params.AbstandAugeVisier);
    JobRun run;
    run.integrations.reserve(4096);  // recording never allocates on the job's path
    stage.window.resetCounts();
    run.seconds = timeJob(stage.toolkit, stage.jobs, [&](StopSignal& stop) {
        // As the window runs a job: its host goes before the job's thread ends, handing
        // over the pictures still being drawn ahead of the finish call.
        WindowJobHost host({params, list, results, stage.geometry}, stage.toolkit, stage.window,
                           stop);
        TimedHost timing(host, params, run.integrations);
        JobContext ctx{params, results, cancelFlag, timing};
        runSightTable(ctx, inputs);
        run.pausedMs = timing.pausedMs;
        run.pausingSeconds = timing.pausingSeconds;
        run.pauses = timing.pauses;
    });
    run.pictures = stage.window.pictures();
    run.texts = stage.window.texts();
    return run;
}

// The job's integrations without a pause: what of the floor is not pausing.
double timeIntegrations(const std::vector<ParameterSet>& integrations) {
    TrajectoryList list;
    list.reserve(32768);
    FlightResults results;
    const Clock::time_point start = Clock::now();
    for (const ParameterSet& params : integrations)
        integrateTrajectory(params, list, results);
    return secondsBetween(start, Clock::now());
}

// The job's drawings one after the other on this thread, on a surface of the toolkit as the
// drawing thread makes it: what the drawing thread does beside the job, the hand-off aside.
double timeDrawings(const Stage& stage, const std::vector<ParameterSet>& integrations) {
    const std::unique_ptr<PictureSurface> surface =
        stage.toolkit.makeSurface(stage.geometry.canvasWidth, stage.geometry.canvasHeight);
    TrajectoryList list;
    list.reserve(32768);
    FlightResults results;
    double seconds = 0.0;
    for (const ParameterSet& params : integrations) {
        const TrajectorySummary summary = integrateTrajectory(params, list, results);
        const Clock::time_point start = Clock::now();
        renderPlot(summary, list, results.flightPathLength, params.V0, params.Distance,
                   stage.geometry, *surface);
        const Picture picture = surface->takePicture();
        seconds += secondsBetween(start, Clock::now());
        if (!picture.pixels()) {
            std::fprintf(stderr, "tarvenix_pace: a drawing made no picture\n");
            std::exit(1);
        }
    }
    return seconds;
}

struct FloorRun {
    double seconds = 0.0;
    double pausingSeconds = 0.0;
};

FloorRun runFloor(const Stage& stage, const std::vector<ParameterSet>& integrations) {
    TrajectoryList list;
    list.reserve(32768);
    FlightResults results;
    FloorRun run;
    run.seconds = timeJob(stage.toolkit, stage.jobs, [&](StopSignal& stop) {
        for (const ParameterSet& params : integrations) {
            integrateTrajectory(params, list, results);
            const Clock::time_point start = Clock::now();
            stop.sleepFor(static_cast<int>(stepPause.count()));
            run.pausingSeconds += secondsBetween(start, Clock::now());
        }
    });
    return run;
}

int runJobs(Toolkit& toolkit, int runs) {
    PlotGeometry geometry = layoutGeometry({1024, 768});
    geometry.plotFont = toolkit.loadFont("Arial", 8, false);
    PaceWindow window(toolkit, geometry);
    // The job's calls and its finish call share the window's queue, which keeps their order.
    JobThread jobs(window.queue());
    const Stage stage{toolkit, window, jobs, geometry};
    std::printf("\n\"Visier berechnen\", default parameters, %d runs (job, then its floor):\n",
                runs);
    double jobSum = 0.0;
    double floorSum = 0.0;
    double pauseSum = 0.0;
    for (int i = 1; i <= runs; ++i) {
        const JobRun job = runSightTableJob(stage);
        if (job.pictures != static_cast<int>(job.integrations.size()) || job.texts == 0) {
            std::fprintf(stderr, "tarvenix_pace: %d pictures and %d texts for %zu integrations\n",
                         job.pictures, job.texts, job.integrations.size());
            return 1;
        }
        const FloorRun floor = runFloor(stage, job.integrations);
        const double integrating = timeIntegrations(job.integrations);
        const double drawing = timeDrawings(stage, job.integrations);
        const double pauses = static_cast<double>(job.pausedMs) / 1000.0;
        std::printf(
            "  run %d: job %.3f s = %.4f x floor %.3f s = %.4f x pauses %.2f s; "
            "floor = %.4f x pauses\n",
            i, job.seconds, job.seconds / floor.seconds, floor.seconds, job.seconds / pauses,
            pauses, floor.seconds / pauses);
        const double count = static_cast<double>(job.integrations.size());
        std::printf(
            "         mean pause taken: job %.3f ms (%d), floor %.3f ms (%zu); "
            "per integration %.3f ms, per drawing (apart) %.3f ms; %d texts shown\n",
            1000.0 * job.pausingSeconds / job.pauses, job.pauses,
            1000.0 * floor.pausingSeconds / count, job.integrations.size(),
            1000.0 * integrating / count, 1000.0 * drawing / count, job.texts);
        std::fflush(stdout);
        jobSum += job.seconds;
        floorSum += floor.seconds;
        pauseSum += pauses;
    }
    std::printf("  all runs: job/floor %.4f, job/pauses %.4f, floor/pauses %.4f\n",
                jobSum / floorSum, jobSum / pauseSum, floorSum / pauseSum);
    return 0;
}

int run(int& argc, char** argv, int runs) {
    pauseTable();
    std::fflush(stdout);
    if (runs == 0)
        return 0;
    // After the pauses: the pause table needs no screen.
    const std::unique_ptr<Toolkit> toolkit = makePaceToolkit(argc, argv);
    try {
        return runJobs(*toolkit, runs);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "tarvenix_pace: %s\n", error.what());
        return 1;
    }
}

}  // namespace
}  // namespace tarvenix::pace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    if (runs < 0) {
        std::fprintf(stderr, "usage: tarvenix_pace [runs]\n");
        return 2;
    }
    return tarvenix::pace::run(argc, argv, runs);
}
