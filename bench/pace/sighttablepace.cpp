// SPDX-License-Identifier: GPL-3.0-or-later
// How fast "Visier berechnen" runs on the default parameters against what its pauses allow.
// First the 10 ms pause alone, 300 times, in the program's way and the standard library's;
// then the whole job as the window runs it (pacehost.h) beside its serial floor: the same
// integrations on a job thread, each followed by the program's 10 ms pause, nothing else.
// A plain program, so that it runs under Wine as well as on Linux.
//
//   tarvenix_pace [runs]    runs of job and floor, alternating (3 by default; 0 for the
//                           pauses alone)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "app/logic/layout.h"
#include "bench/pace/guiloop.h"
#include "bench/pace/pacehost.h"
#include "flight/parameters.h"
#include "flight/trajectory.h"
#include "platform/numbertext.h"
#include "platform/system/pausetimer.h"
#include "platform/toolkit/jobthread.h"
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

// Starts `body` on a job thread and runs the GUI loop until its finish call arrives; the
// time from the start to that call, as the window's user sees it.
double timeJob(GuiLoop& loop, JobThread& jobs, std::function<void(StopSignal&)> body) {
    const Clock::time_point start = Clock::now();
    if (!jobs.start(std::move(body), [&loop] { loop.quit(); })) {
        std::fprintf(stderr, "tarvenix_pace: the job thread could not start\n");
        std::exit(1);
    }
    loop.run();
    return secondsBetween(start, Clock::now());
}

struct JobRun {
    double seconds = 0.0;
    std::int64_t pausedMs = 0;
    double pausingSeconds = 0.0;
    double drawingSeconds = 0.0;
    int pauses = 0;
    std::vector<ParameterSet> integrations;
    int pictures = 0;
};

JobRun runSightTableJob(GuiLoop& loop, JobThread& jobs, const PlotGeometry& geometry) {
    ParameterSet params = defaultParameterSet();
    TrajectoryList list;
    list.reserve(32768);  // as start-up does
    FlightResults results;
    std::atomic<std::int32_t> cancelFlag{0};
    JobInputs inputs;
    inputs.abstandAugeVisier = formatInteger(params.AbstandAugeVisier);
    JobRun run;
    run.integrations.reserve(4096);  // recording never allocates on the job's path
    Shown shown;
    run.seconds = timeJob(loop, jobs, [&](StopSignal& stop) {
        DrawingThread drawing(geometry, loop, shown);
        PaceHost host(params, list, results, stop, drawing);
        host.integrations = &run.integrations;
        JobContext ctx{params, results, cancelFlag, host};
        runSightTable(ctx, inputs);
        drawing.finish();
        run.drawingSeconds = drawing.drawingSeconds();
        run.pausedMs = host.pausedMs;
        run.pausingSeconds = host.pausingSeconds;
        run.pauses = host.pauses;
    });
    run.pictures = shown.pictures;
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

struct FloorRun {
    double seconds = 0.0;
    double pausingSeconds = 0.0;
};

FloorRun runFloor(GuiLoop& loop, JobThread& jobs, const std::vector<ParameterSet>& integrations) {
    TrajectoryList list;
    list.reserve(32768);
    FlightResults results;
    FloorRun run;
    run.seconds = timeJob(loop, jobs, [&](StopSignal& stop) {
        for (const ParameterSet& params : integrations) {
            integrateTrajectory(params, list, results);
            const Clock::time_point start = Clock::now();
            stop.sleepFor(static_cast<int>(stepPause.count()));
            run.pausingSeconds += secondsBetween(start, Clock::now());
        }
    });
    return run;
}

int run(int runs) {
    pauseTable();
    if (runs == 0)
        return 0;

    GuiLoop loop;
    JobThread jobs(loop);
    const PlotGeometry geometry = layoutGeometry({1024, 768});
    std::printf("\n\"Visier berechnen\", default parameters, %d runs (job, then its floor):\n",
                runs);
    double jobSum = 0.0;
    double floorSum = 0.0;
    double pauseSum = 0.0;
    for (int i = 1; i <= runs; ++i) {
        const JobRun job = runSightTableJob(loop, jobs, geometry);
        if (job.pictures != static_cast<int>(job.integrations.size())) {
            std::fprintf(stderr, "tarvenix_pace: %d pictures for %zu integrations\n", job.pictures,
                         job.integrations.size());
            return 1;
        }
        const FloorRun floor = runFloor(loop, jobs, job.integrations);
        const double integrating = timeIntegrations(job.integrations);
        const double pauses = static_cast<double>(job.pausedMs) / 1000.0;
        std::printf(
            "  run %d: job %.3f s = %.4f x floor %.3f s = %.4f x pauses %.2f s; "
            "floor = %.4f x pauses\n",
            i, job.seconds, job.seconds / floor.seconds, floor.seconds, job.seconds / pauses,
            pauses, floor.seconds / pauses);
        const double count = static_cast<double>(job.integrations.size());
        std::printf(
            "         mean pause taken: job %.3f ms (%d), floor %.3f ms (%zu); "
            "per integration %.3f ms, per drawing beside %.3f ms\n",
            1000.0 * job.pausingSeconds / job.pauses, job.pauses,
            1000.0 * floor.pausingSeconds / count, job.integrations.size(),
            1000.0 * integrating / count, 1000.0 * job.drawingSeconds / count);
        jobSum += job.seconds;
        floorSum += floor.seconds;
        pauseSum += pauses;
    }
    std::printf("  all runs: job/floor %.4f, job/pauses %.4f, floor/pauses %.4f\n",
                jobSum / floorSum, jobSum / pauseSum, floorSum / pauseSum);
    return 0;
}

}  // namespace
}  // namespace tarvenix::pace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    if (runs < 0) {
        std::fprintf(stderr, "usage: tarvenix_pace [runs]\n");
        return 2;
    }
    return tarvenix::pace::run(runs);
}
