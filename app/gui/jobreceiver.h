// SPDX-License-Identifier: GPL-3.0-or-later
// What the GUI thread takes from a job: its pictures with their result lines, and its texts.
#pragma once

#include <QImage>
#include <string>

#include "platform/qt/guicall.h"
#include "plot/plot.h"
#include "solvers/jobhost.h"

namespace tarvenix {

// Takes what a job hands over. Lives on the GUI thread, whose event loop calls it; calls
// still queued when it is destroyed are dropped.
class JobReceiver : public CallTarget {
  public:
    using CallTarget::CallTarget;
    virtual void takePicture(const QImage& picture, const ResultLines& lines) = 0;
    virtual void takeText(JobField field, const std::string& text) = 0;
};

}  // namespace tarvenix
