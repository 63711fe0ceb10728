// SPDX-License-Identifier: GPL-3.0-or-later
// The window's job host: a job integrates on the shared flight state, and its pictures are
// drawn on a thread beside it and handed with its texts to the GUI thread by queued calls.
#pragma once

#include <memory>
#include <string>

#include "app/gui/jobreceiver.h"
#include "app/gui/picturethread.h"
#include "flight/parameters.h"
#include "flight/trajectory.h"
#include "platform/toolkit/jobthread.h"
#include "platform/toolkit/toolkit.h"
#include "plot/plot.h"
#include "solvers/jobhost.h"

namespace tarvenix {

// The shared state every integration works on.
struct FlightState {
    ParameterSet& params;
    TrajectoryList& trajectory;
    FlightResults& results;
    const PlotGeometry& geometry;
};

// Build it on the job's thread and let it go there. The drawing of one integration
// overlaps the job's next step, its pause above all: a step costs the job its integration
// and a copy of the points, not the drawing and the hand-off too.
class WindowJobHost final : public JobHost {
  public:
    WindowJobHost(FlightState state, const Toolkit& toolkit, JobReceiver& receiver,
                  StopSignal& stop);
    // Hands over the pictures and texts still on their way, unless the program is closing.
    ~WindowJobHost() override;
    WindowJobHost(const WindowJobHost&) = delete;
    WindowJobHost& operator=(const WindowJobHost&) = delete;

    // Throws JobStopped when the program is closing.
    void computeTrajectory() override;
    void pause(int milliseconds) override;
    void showText(JobField field, std::string text) override;

  private:
    FlightState state_;
    const Toolkit& toolkit_;
    JobReceiver& receiver_;
    StopSignal& stop_;
    PictureThread pictures_;
    std::unique_ptr<PictureSurface> surface_;  // only when no drawing thread could start
};

}  // namespace tarvenix
