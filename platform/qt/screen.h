// SPDX-License-Identifier: GPL-3.0-or-later
// The usable screen size, from which start-up derives the layout scale once.
#pragma once

#include <QSize>

namespace tarvenix {

// The client area of a maximised window on the primary screen, less two window-frame
// thicknesses: the screen's work area less a title bar and two frames, as the style
// reports them (Qt cannot tell the window manager's real decorations before a window shows).
// 0 x 0 when there is no screen.
QSize usableScreenSize();

}  // namespace tarvenix
