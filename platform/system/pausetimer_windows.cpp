// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the timer resolution is system-wide state requested per process; the request
// is made once and kept until the process ends, which gives it back.
#include <windows.h>
// after windows.h, which it needs
#include <timeapi.h>

#include "platform/system/pausetimer.h"

namespace tarvenix {

bool sharpenPauseTimer() {
    // A function-local static is initialised once, and other threads wait for it.
    static const bool raised = timeBeginPeriod(1) == TIMERR_NOERROR;
    return raised;
}

}  // namespace tarvenix
