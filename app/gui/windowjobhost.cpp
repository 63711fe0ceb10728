// SPDX-License-Identifier: GPL-3.0-or-later
// Job host: integration on the job's thread, drawing beside it, hand-off by queued calls.
#include "app/gui/windowjobhost.h"

#include <chrono>
#include <utility>

namespace tarvenix {

WindowJobHost::WindowJobHost(FlightState state, const Toolkit& toolkit, JobReceiver& receiver,
                             StopSignal& stop)
    : state_(state),
      toolkit_(toolkit),
      receiver_(receiver),
      stop_(stop),
      pictures_(state.geometry, toolkit, receiver) {}

WindowJobHost::~WindowJobHost() {
    // A closing window drops the job's results anyway; it must not wait for their drawing.
    if (stop_.requested())
        pictures_.abandon();
    else
        pictures_.finish();
}

void WindowJobHost::computeTrajectory() {
    if (stop_.requested())
        throw JobStopped{};
    if (pictures_.running()) {
        const TrajectorySummary summary =
            integrateTrajectory(state_.params, state_.trajectory, state_.results);
        pictures_.draw(summary, state_.trajectory, state_.results.flightPathLength,
                       state_.params.V0, state_.params.Distance);
        return;
    }
    if (!surface_) {
        surface_ = toolkit_.makeSurface(state_.geometry.canvasWidth, state_.geometry.canvasHeight);
    }
    ResultLines lines = tarvenix::computeTrajectory(state_.params, state_.trajectory,
                                                    state_.results, state_.geometry, *surface_);
    JobReceiver* receiver = &receiver_;
    receiver->queue().post([receiver, picture = surface_->takePicture(), lines = std::move(lines)] {
        receiver->takePicture(picture, lines);
    });
}

void WindowJobHost::pause(int milliseconds) {
    // The pause runs from here: the hand-over of the step's picture and texts falls within
    // it, instead of delaying the job before or after it.
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
    pictures_.handOver();
    if (!stop_.sleepUntil(until))
        throw JobStopped{};
}

void WindowJobHost::showText(JobField field, std::string text) {
    if (pictures_.running()) {
        pictures_.showText(field, std::move(text));
        return;
    }
    JobReceiver* receiver = &receiver_;
    receiver->queue().post(
        [receiver, field, text = std::move(text)] { receiver->takeText(field, text); });
}

}  // namespace tarvenix
