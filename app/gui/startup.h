// SPDX-License-Identifier: GPL-3.0-or-later
// The program's run: start-up, the event loop and shutdown, in their fixed order.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/gui/mainwindow.h"
#include "app/logic/layout.h"
#include "platform/filelayer.h"
#include "platform/toolkit/toolkit.h"

namespace tarvenix {

// The disclaimer shown at every start, before any window.
std::string disclaimerText();

// Opens the main window; nullptr when it cannot be opened.
using WindowOpener = std::function<std::unique_ptr<MainWindow>(
    Toolkit&, const ParameterSet&, const PlotGeometry&, ScreenSize, const FontDescription&)>;

struct RunOptions {
    WindowOpener openWindow = MainWindow::open;
    FileLayer* files = &systemFileLayer();  // the settings file's
};

// Loads "Tarvenix.ini" from the working directory, shows the disclaimer, opens the window
// on the toolkit's usable screen, runs the event loop until the window is closed, then
// closes the settings document, telling the user when that write fails. Returns the
// process's exit code: 0, whatever happened.
int runProgram(Toolkit& toolkit, const RunOptions& options = {});

}  // namespace tarvenix
