// SPDX-License-Identifier: GPL-3.0-or-later
// A job host that runs a job as the window's does, without a window: the job integrates
// and copies the points on its own thread, a thread beside it draws every picture into a
// pixel buffer, pictures and texts reach the GUI thread by queued calls in their order, and
// each pause runs from its start through the program's stoppable pause. Texts are not
// rendered (no font without a window system): their boxes are left out of the pictures.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "flight/parameters.h"
#include "flight/trajectory.h"
#include "platform/toolkit/jobthread.h"
#include "platform/toolkit/picture.h"
#include "platform/toolkit/picturepool.h"
#include "platform/toolkit/toolkit.h"
#include "plot/plot.h"
#include "solvers/jobhost.h"

namespace tarvenix::pace {

// What reached the GUI thread; touched there only.
struct Shown {
    Picture picture;
    int pictures = 0;
    int texts = 0;
};

// Draws a job's pictures on a thread of its own. The job queues without waking it and
// wakes it once per pause, where the job waits anyway.
class DrawingThread {
  public:
    DrawingThread(const PlotGeometry& geometry, GuiQueue& gui, Shown& shown);
    // Draws and hands over whatever is still queued, then ends the thread.
    ~DrawingThread();
    void finish();
    // The time spent drawing; read after finish().
    double drawingSeconds() const { return drawingSeconds_; }
    DrawingThread(const DrawingThread&) = delete;
    DrawingThread& operator=(const DrawingThread&) = delete;

    void draw(const TrajectorySummary& summary, const TrajectoryList& list, double flightPathLength,
              float V0, std::int32_t Distance);
    void showText(JobField field, std::string text);
    void handOver();

  private:
    struct Item {
        std::unique_ptr<PlotSnapshot> snapshot;  // null for a text
        JobField field = JobField::winkelField;
        std::string text;
    };

    void run();

    const PlotGeometry geometry_;
    GuiQueue& gui_;
    Shown& shown_;
    std::shared_ptr<PicturePool> pool_;

    std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable freed_;
    std::deque<Item> queue_;
    std::vector<std::unique_ptr<PlotSnapshot>> spare_;
    bool unannounced_ = false;
    bool ending_ = false;
    double drawingSeconds_ = 0.0;  // the drawing thread's until it ends
    std::thread thread_;
};

// Build it on the job's thread.
class PaceHost final : public JobHost {
  public:
    PaceHost(ParameterSet& params, TrajectoryList& trajectory, FlightResults& results,
             StopSignal& stop, DrawingThread& drawing);

    void computeTrajectory() override;
    void pause(int milliseconds) override;
    void showText(JobField field, std::string text) override;

    // Every integration's parameter set, in order, when given a list to fill.
    std::vector<ParameterSet>* integrations = nullptr;
    std::int64_t pausedMs = 0;    // asked for
    double pausingSeconds = 0.0;  // taken
    int pauses = 0;

  private:
    ParameterSet& params_;
    TrajectoryList& trajectory_;
    FlightResults& results_;
    StopSignal& stop_;
    DrawingThread& drawing_;
};

}  // namespace tarvenix::pace
