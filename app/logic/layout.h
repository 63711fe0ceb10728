// SPDX-License-Identifier: GPL-3.0-or-later
// Design units to pixels: every rectangle of the main window for the scale fixed at start-up.
// The layout is designed for a usable screen of 1024 x 768 pixels.
#pragma once

#include "platform/toolkit/toolkit.h"
#include "plot/plot.h"

namespace tarvenix {

// scaleX, scaleY, canvasWidth and canvasHeight for a usable screen; a design layout for
// 1024 x 768 comes out unscaled.
PlotGeometry layoutGeometry(ScreenSize usable);

// A control 20 design units high at design x, width w and vertical offset dy below the
// canvas height. The offset alone is scaled: canvasHeight is already in pixels, and scaling
// it again would push the lower rows out of the client area on tall screens.
PixelRect controlRect(const PlotGeometry& g, int x, int dy, int w);

// The canvas across the top.
PixelRect canvasRect(const PlotGeometry& g);

// The window's client area: the usable width, the usable height less 180.
ScreenSize clientSize(ScreenSize usable);

}  // namespace tarvenix
