// SPDX-License-Identifier: GPL-3.0-or-later
// What the GUI thread takes from a job: its pictures with their result lines, and its texts.
#pragma once

#include <string>

#include "platform/toolkit/toolkit.h"
#include "plot/plot.h"
#include "solvers/jobhost.h"

namespace tarvenix {

// Takes what a job hands over, on the GUI thread. A job posts its calls to queue(), which
// keeps them in order; calls still queued when the receiver goes are dropped.
class JobReceiver {
  public:
    virtual ~JobReceiver() = default;
    virtual GuiQueue& queue() = 0;
    virtual void takePicture(Picture picture, const ResultLines& lines) = 0;
    virtual void takeText(JobField field, const std::string& text) = 0;
};

}  // namespace tarvenix
