// SPDX-License-Identifier: GPL-3.0-or-later
// Short pauses that wake on time. The solvers pause 10 ms per step, hundreds of times per
// job; a system timer that rounds each pause up by its own tick (15.6 ms by default on
// Windows) or lets the wake-up slip (timer slack on Linux) stretches every job noticeably.
#pragma once

namespace tarvenix {

// Called before every pause. The first call makes the system wake pauses within about a
// millisecond for the rest of the run: on Windows for the whole process, on Linux for the
// calling thread. Later calls cost next to nothing. Any thread may call. True when the
// system took the setting (or has none to take).
bool sharpenPauseTimer();

}  // namespace tarvenix
