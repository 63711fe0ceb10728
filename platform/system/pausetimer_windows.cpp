// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: the timer resolution is system-wide state requested per process; the request
// is made once and kept until the process ends, which gives it back.
#include <windows.h>
// after windows.h, which it needs
#include <timeapi.h>

#include <atomic>

#include "platform/system/pausetimer.h"

namespace tarvenix {

void sharpenPauseTimer() {
    static std::atomic<bool> raised{false};
    if (raised.exchange(true, std::memory_order_relaxed))
        return;
    timeBeginPeriod(1);
}

}  // namespace tarvenix
