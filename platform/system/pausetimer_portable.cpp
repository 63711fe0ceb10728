// SPDX-License-Identifier: GPL-3.0-or-later
// Systems without a timer setting of their own: pauses wake as the system's timer allows.
#include "platform/system/pausetimer.h"

namespace tarvenix {

bool sharpenPauseTimer() {
    return true;
}

}  // namespace tarvenix
