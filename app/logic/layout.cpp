// SPDX-License-Identifier: GPL-3.0-or-later
// Scaled rectangles, every rounding to the nearest pixel with ties to even.
#include "app/gui/layout.h"

#include "platform/conversions.h"

namespace tarvenix {

PlotGeometry layoutGeometry(ScreenSize usable) {
    PlotGeometry g;
    g.scaleX = static_cast<float>(static_cast<double>(usable.width) / 1024.0);
    g.scaleY = static_cast<float>(static_cast<double>(usable.height - 30) / 738.0);
    g.canvasWidth = nearestInt(static_cast<double>(g.scaleX) * 1014.0);
    g.canvasHeight = nearestInt(static_cast<double>(g.scaleY) * 200.0);
    return g;
}

QRect controlRect(const PlotGeometry& g, int x, int dy, int w) {
    const double sx = g.scaleX;
    const double sy = g.scaleY;
    const double top = (static_cast<double>(g.canvasHeight) + dy) * sy;
    return QRect(nearestInt(sx * x), nearestInt(top), nearestInt(sx * w), nearestInt(sy * 20));
}

QRect canvasRect(const PlotGeometry& g) {
    return QRect(nearestInt(static_cast<double>(g.scaleX) * 5),
                 nearestInt(static_cast<double>(g.scaleY) * 15), g.canvasWidth, g.canvasHeight);
}

QSize clientSize(ScreenSize usable) {
    return QSize(usable.width, usable.height - 180);
}

}  // namespace tarvenix
