// SPDX-License-Identifier: GPL-3.0-or-later
// Systems without eventfd (Windows among them): no descriptor; the GUI toolkit's queued
// call carries every wake-up.
#include "platform/system/wakechannel.h"

namespace tarvenix {

WakeChannel::WakeChannel() = default;
WakeChannel::~WakeChannel() = default;
void WakeChannel::wake() {}
void WakeChannel::drain() {}

}  // namespace tarvenix
