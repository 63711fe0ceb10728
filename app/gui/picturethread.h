// SPDX-License-Identifier: GPL-3.0-or-later
// A job's pictures drawn on a thread of their own, so that the job goes on with its next
// step while the picture of the last integration is drawn. Pictures and texts reach the
// GUI thread in the order the job gave them: a text always follows the picture before it,
// and no picture is left out.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/gui/jobreceiver.h"
#include "flight/trajectory.h"
#include "platform/toolkit/toolkit.h"
#include "plot/plot.h"
#include "solvers/jobhost.h"

namespace tarvenix {

// Fed by one thread, the job's. Waking another thread costs its waker a good part of an
// integration on a virtual machine, so queueing wakes nobody: the job hands the queue over
// with handOver() where it waits anyway, at the start of its pauses. When no thread can be
// started, running() is false and the job has to draw for itself.
class PictureThread {
  public:
    // The drawing thread makes its surface through the toolkit.
    PictureThread(const PlotGeometry& geometry, const Toolkit& toolkit, JobReceiver& receiver);
    // Hands over whatever is still queued first (finish()).
    ~PictureThread();
    PictureThread(const PictureThread&) = delete;
    PictureThread& operator=(const PictureThread&) = delete;

    bool running() const { return thread_.joinable(); }

    // Queues the drawing of the integration that just ended; the points are copied, so the
    // list is free for the next integration when this returns. When every snapshot is still
    // queued or being drawn, hands the queue over and waits for one: that bounds the memory
    // when the job outruns the drawing.
    void draw(const TrajectorySummary& summary, const TrajectoryList& list, double flightPathLength,
              float V0, std::int32_t Distance);

    // Queues a text behind the pictures before it.
    void showText(JobField field, std::string text);

    // Lets the drawing thread take what was queued since the last hand-over.
    void handOver();

    // Hands over everything queued, then ends the thread.
    void finish();
    // Drops what is queued and ends the thread as soon as the drawing in hand is done.
    void abandon();

  private:
    // A picture to draw (snapshot set) or a text to pass on behind it.
    struct Item {
        std::unique_ptr<PlotSnapshot> snapshot;
        JobField field = JobField::winkelField;
        std::string text;
    };

    void run();
    void end(bool dropQueued);

    const PlotGeometry geometry_;
    const Toolkit& toolkit_;
    JobReceiver& receiver_;

    std::mutex mutex_;
    std::condition_variable queued_;  // items were handed over, or the end was asked for
    std::condition_variable freed_;   // a snapshot came back
    std::deque<Item> queue_;
    std::vector<std::unique_ptr<PlotSnapshot>> spare_;
    bool ending_ = false;
    bool unannounced_ = false;  // items queued since the last hand-over; the job's own
    std::thread thread_;
};

}  // namespace tarvenix
