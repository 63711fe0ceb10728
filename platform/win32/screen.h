// SPDX-License-Identifier: GPL-3.0-or-later
// The usable screen size, from which start-up derives the layout scale once.
#pragma once

#include "platform/toolkit/toolkit.h"

namespace tarvenix::win32 {

// SM_CXFULLSCREEN - 2 x SM_CXFRAME by SM_CYFULLSCREEN - 2 x SM_CYFRAME: the client area of
// a full-screen window on the primary monitor less two sizing-frame thicknesses. In the
// layout's 96-DPI pixels: on a monitor scaled to 144 DPI the physical size is divided by
// 1.5, so the layout is that of a screen of the same logical size.
ScreenSize usableScreenSize();

}  // namespace tarvenix::win32
