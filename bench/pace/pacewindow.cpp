// SPDX-License-Identifier: GPL-3.0-or-later
// The pace program's window: canvas and angle field, as the program lays them out.
#include "bench/pace/pacewindow.h"

#include <stdexcept>
#include <utility>

#include "app/logic/layout.h"

namespace tarvenix::pace {

namespace {

// The screen the layout was designed for, which the geometry is computed for.
constexpr ScreenSize designScreen{1024, 768};

}  // namespace

PaceWindow::PaceWindow(Toolkit& toolkit, const PlotGeometry& geometry)
    : queue_(toolkit.makeQueue()),
      window_(toolkit.openWindow(0, 0, clientSize(designScreen), "Tarvenix",
                                 toolkit.loadFont("Arial", 10, true))) {
    if (!window_)
        throw std::runtime_error("the window could not open");
    canvas_ = &window_->addCanvas(canvasRect(geometry));
    // Every text of the job lands in the angle field, the one the search writes most.
    field_ = &window_->addTextField(controlRect(geometry, 120, 220, 40), "", false);
    if (!window_->show())
        throw std::runtime_error("the window could not show");
}

void PaceWindow::takePicture(Picture picture, const ResultLines& lines) {
    canvas_->setPicture(std::move(picture));
    canvas_->setDescription(lines);
    ++pictures_;
}

void PaceWindow::takeText(JobField, const std::string& text) {
    field_->setText(text);
    ++texts_;
}

}  // namespace tarvenix::pace
