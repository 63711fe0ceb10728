// SPDX-License-Identifier: GPL-3.0-or-later
// What all four jobs share: a host that stops them on closing unwinds them at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "recordinghost.h"
#include "solvers/jobs.h"

namespace tarvenix {
namespace {

using testing::RecordingHost;

// Each of the four jobs runs twice on a fresh host: once with JobStopped thrown from the host's
// second pause, and once from its third integration.
TEST(Jobs, JobStoppedFromTheHostUnwindsEveryJob) {
    const JobInputs inputs{"1000", "30", "40", "50", "52"};
    const std::pair<const char*, std::function<void(JobContext&)>> jobs[] = {
        {"Winkel", [](JobContext& ctx) { runLaunchAngleJob(ctx); }},
        {"Visier", [&](JobContext& ctx) { runSightTable(ctx, inputs); }},
        {"V0", [&](JobContext& ctx) { runV0Solve(ctx, inputs); }},
        {"CW", [&](JobContext& ctx) { runCwSolve(ctx, inputs); }},
    };
    for (const auto& [name, job] : jobs) {
        for (bool inPause : {false, true}) {
            SCOPED_TRACE(std::string(name) + (inPause ? " pause" : " integration"));
            RecordingHost host;
            host.params.dt = 0.001;
            host.params.Distance = 30;
            host.params.Winkel = 3.0;  // a few steps from the angle for 30 m
            host.computeTrajectory();
            // The setup integration above counted as number 1 and left an event. Clearing both
            // makes the hooks count only the job's own calls, so n == 3 is the job's third
            // integration, not its second.
            host.events.clear();
            host.integrations = 0;
            if (inPause) {
                host.atPause = [](RecordingHost&, int n) {
                    if (n == 2)
                        throw JobStopped{};
                };
            } else {
                host.afterIntegration = [](RecordingHost&, int n) {
                    if (n == 3)
                        throw JobStopped{};
                };
            }
            JobContext ctx = host.context();
            // The stop must leave the job as an exception rather than be caught inside it.
            EXPECT_THROW(job(ctx), JobStopped);
            // Nothing ran after the host said stop.
            EXPECT_EQ(host.events.back().kind, inPause ? testing::HostEvent::Kind::pause
                                                       : testing::HostEvent::Kind::integration);
            // pauses needs no reset because computeTrajectory never pauses, so it is still 0 here.
            // A count above 2 or 3 would mean the host was called again after the throw.
            EXPECT_EQ(inPause ? host.pauses : host.integrations, inPause ? 2 : 3);
        }
    }
}

}  // namespace
}  // namespace tarvenix
