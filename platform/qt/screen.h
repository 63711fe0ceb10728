// SPDX-License-Identifier: GPL-3.0-or-later
// The usable screen size, from which start-up derives the layout scale once.
#pragma once

#include <QSize>

namespace tarvenix {

// The client area of a maximised window on the primary screen, less two window-frame
// thicknesses: the screen's work area less a title bar and two frames, as the style
// reports them (Qt cannot tell the window manager's real decorations before a window shows).
// Wayland tells no work area: there it is the whole output. All in device-independent
// pixels, so a screen scaled by 2 gives the layout of a screen half its size at 1x.
// 0 x 0 when there is no screen.
QSize usableScreenSize();

}  // namespace tarvenix
