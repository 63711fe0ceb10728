// SPDX-License-Identifier: GPL-3.0-or-later
// Linux: timer slack is a property of each thread, so each pausing thread sets its own once.
#include <sys/prctl.h>

#include "platform/system/pausetimer.h"

namespace tarvenix {

void sharpenPauseTimer() {
    thread_local bool sharpened = false;
    if (sharpened)
        return;
    sharpened = true;
    // The default 50 us of slack per wake-up adds up over a sight table's 1,483 steps.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

}  // namespace tarvenix
