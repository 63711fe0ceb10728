// SPDX-License-Identifier: GPL-3.0-or-later
// Job host: integration and drawing on the job's thread, hand-off by queued calls.
#include "app/gui/qtjobhost.h"

#include <utility>

namespace tarvenix {

// The host owns a surface sized to the canvas, so pictures are drawn on the job's thread and not
// on the GUI thread's surface.
QtJobHost::QtJobHost(FlightState state, const PlotFonts& fonts, JobReceiver& receiver,
                     StopSignal& stop)
    : state_(state),
      surface_(state.geometry.canvasWidth, state.geometry.canvasHeight, fonts),
      receiver_(receiver),
      stop_(stop) {}

void QtJobHost::computeTrajectory() {
    // Checked before each integration, so a closing program stops the job at its next integration.
    if (stop_.requested())
        throw JobStopped{};
    ResultLines lines = tarvenix::computeTrajectory(state_.params, state_.trajectory,
                                                    state_.results, state_.geometry, surface_);
    JobReceiver* receiver = &receiver_;
    // The picture and result lines are moved into the queued call and delivered later on the GUI
    // thread.
    receiver->post([receiver, picture = surface_.takePicture(), lines = std::move(lines)] {
        receiver->takePicture(picture, lines);
    });
}

void QtJobHost::pause(int milliseconds) {
    // sleepFor returns false when a stop cuts the pause short.
    if (!stop_.sleepFor(milliseconds))
        throw JobStopped{};
}

void QtJobHost::showText(JobField field, std::string text) {
    JobReceiver* receiver = &receiver_;
    receiver->post([receiver, field, text = std::move(text)] { receiver->takeText(field, text); });
}

}  // namespace tarvenix
