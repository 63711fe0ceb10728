// SPDX-License-Identifier: GPL-3.0-or-later
// Scaled rectangles, every rounding to the nearest pixel with ties to even.
#include "app/logic/layout.h"

#include "platform/wholenumbers.h"

namespace tarvenix {

namespace {

// The design layout, in design units (pixels at scale 1).
constexpr double designWidth = 1024.0;  // the usable screen's width
constexpr double designHeight = 738.0;  // the usable screen's height less 30
constexpr double canvasWidth = 1014.0;
constexpr double canvasHeight = 200.0;
constexpr int canvasLeft = 5;
constexpr int canvasTop = 15;
constexpr int controlHeight = 20;
constexpr int heightBelowClientArea = 180;  // the usable height the window leaves uncovered

}  // namespace

PlotGeometry layoutGeometry(ScreenSize usable) {
    PlotGeometry g;
    g.scaleX = static_cast<float>(static_cast<double>(usable.width) / designWidth);
    g.scaleY = static_cast<float>(static_cast<double>(usable.height - 30) / designHeight);
    g.canvasWidth = nearestInt(static_cast<double>(g.scaleX) * canvasWidth);
    g.canvasHeight = nearestInt(static_cast<double>(g.scaleY) * canvasHeight);
    return g;
}

PixelRect controlRect(const PlotGeometry& g, int x, int dy, int w) {
    const double sx = g.scaleX;
    const double sy = g.scaleY;
    const int top = g.canvasHeight + nearestInt(sy * dy);
    return {nearestInt(sx * x), top, nearestInt(sx * w), nearestInt(sy * controlHeight)};
}

PixelRect canvasRect(const PlotGeometry& g) {
    return {nearestInt(static_cast<double>(g.scaleX) * canvasLeft),
            nearestInt(static_cast<double>(g.scaleY) * canvasTop), g.canvasWidth, g.canvasHeight};
}

ScreenSize clientSize(ScreenSize usable) {
    return {usable.width, usable.height - heightBelowClientArea};
}

}  // namespace tarvenix
