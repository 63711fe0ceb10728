// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit layer on the Win32 API alone: what the program's entry point makes on
// Windows. No Windows header here; the rest of the program sees only the toolkit layer.
#pragma once

#include <memory>

#include "platform/toolkit/toolkit.h"

namespace tarvenix {

// Makes the process per-monitor DPI-aware when its manifest has not, and registers the
// window classes. Call it once, on the thread that runs the event loop.
std::unique_ptr<Toolkit> makeWin32Toolkit();

}  // namespace tarvenix
