// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: timer slack is a property of each thread, so each pausing thread sets its own once.
#include <sys/prctl.h>

#include "platform/system/pausetimer.h"

namespace tarvenix {

bool sharpenPauseTimer() {
    // The default 50 us of slack per wake-up adds up over a sight table's 1,483 steps.
    thread_local const bool sharpened = prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0;
    return sharpened;
}

}  // namespace tarvenix
