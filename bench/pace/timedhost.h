// SPDX-License-Identifier: GPL-3.0-or-later
// A job host that passes every call on to the window's host and notes what the pace
// program reports: each integration's parameters, so that the floor repeats exactly them,
// and what the pauses asked for against what they took.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "flight/parameters.h"
#include "solvers/jobhost.h"

namespace tarvenix::pace {

// Used on the job's thread only. Reserve the list beforehand: a growing list would put
// allocations on the job's path that the program does not make.
class TimedHost final : public JobHost {
  public:
    TimedHost(JobHost& host, const ParameterSet& params, std::vector<ParameterSet>& integrations)
        : host_(host), params_(params), integrations_(integrations) {}

    void computeTrajectory() override {
        integrations_.push_back(params_);
        host_.computeTrajectory();
    }
    void pause(int milliseconds) override {
        const auto start = std::chrono::steady_clock::now();
        host_.pause(milliseconds);
        pausingSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        pausedMs += milliseconds;
        ++pauses;
    }
    void showText(JobField field, std::string text) override {
        host_.showText(field, std::move(text));
    }

    std::int64_t pausedMs = 0;    // asked for
    double pausingSeconds = 0.0;  // taken
    int pauses = 0;

  private:
    JobHost& host_;
    const ParameterSet& params_;
    std::vector<ParameterSet>& integrations_;
};

}  // namespace tarvenix::pace
