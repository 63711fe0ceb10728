// SPDX-License-Identifier: GPL-3.0-or-later
// The main window "Tarvenix" with its 86 controls, built from the control table through the
// toolkit layer, and the handles the program knows them by.
#pragma once

#include <memory>
#include <vector>

#include "app/logic/layout.h"
#include "app/logic/windowhandles.h"
#include "flight/parameters.h"
#include "platform/toolkit/toolkit.h"
#include "plot/plot.h"
#include "solvers/jobhost.h"

namespace tarvenix {

class MainWindow : public WindowHandles {
  public:
    // Opens the window at the screen's top-left corner and, only when that succeeded,
    // creates the controls with their initial texts, then shows the window whole; nullptr
    // when it cannot be opened or shown.
    static std::unique_ptr<MainWindow> open(Toolkit& toolkit, const ParameterSet& params,
                                            const PlotGeometry& geometry, ScreenSize usable,
                                            const FontDescription& controlFont);

    Window& window() { return *window_; }
    // Every control in creation order, plain labels included.
    const std::vector<Widget*>& controls() const { return controls_; }
    // The label or field a job writes.
    Control* jobControl(JobField field) const;

  private:
    MainWindow() = default;
    void createControls(const ParameterSet& params, const PlotGeometry& geometry);

    std::unique_ptr<Window> window_;
    std::vector<Widget*> controls_;
};

}  // namespace tarvenix
