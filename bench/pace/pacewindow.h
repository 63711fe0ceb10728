// SPDX-License-Identifier: GPL-3.0-or-later
// Where the timed job's pictures and texts arrive: a shown window of the toolkit with the
// canvas and a field at their places in the program's layout, reached through the
// toolkit's queue, so that every hand-off and repaint the user's window pays is paid here.
#pragma once

#include <memory>
#include <string>

#include "app/gui/jobreceiver.h"
#include "platform/toolkit/toolkit.h"
#include "plot/plot.h"

namespace tarvenix::pace {

// Made, used and destroyed on the GUI thread.
class PaceWindow final : public JobReceiver {
  public:
    // Throws std::runtime_error when the toolkit cannot open or show the window.
    PaceWindow(Toolkit& toolkit, const PlotGeometry& geometry);

    GuiQueue& queue() override { return *queue_; }
    void takePicture(Picture picture, const ResultLines& lines) override;
    void takeText(JobField field, const std::string& text) override;

    // What has arrived since the last reset.
    int pictures() const { return pictures_; }
    int texts() const { return texts_; }
    void resetCounts() { pictures_ = texts_ = 0; }

  private:
    std::unique_ptr<GuiQueue> queue_;
    std::unique_ptr<Window> window_;
    Canvas* canvas_ = nullptr;
    Control* field_ = nullptr;
    int pictures_ = 0;
    int texts_ = 0;
};

}  // namespace tarvenix::pace
