// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit layer on Qt 6 Widgets. No Qt header here: the program's entry point names
// this toolkit without seeing Qt.
#pragma once

#include <memory>

#include "platform/toolkit/toolkit.h"

namespace tarvenix {

// Makes the one QApplication of the process from the program's arguments; call it once, on
// the thread that is to be the GUI thread.
std::unique_ptr<Toolkit> makeQtToolkit(int& argc, char** argv);

}  // namespace tarvenix
