// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit the pace program runs the job on: the one the program itself runs on here.
// One source per toolkit, picked by CMake, names it; nothing else in the pace program does.
#pragma once

#include <memory>

#include "platform/toolkit/toolkit.h"

namespace tarvenix::pace {

// Call it once, on the thread that is to run the event loop; argc and argv outlive it.
std::unique_ptr<Toolkit> makePaceToolkit(int& argc, char** argv);

}  // namespace tarvenix::pace
