// SPDX-License-Identifier: GPL-3.0-or-later
// A font's character height from its point size, the same on every toolkit.
#pragma once

#include <cmath>

namespace tarvenix {

// Character height = points x dots per inch / 72, halves away from zero (13.5 pixels give
// 14): font sizes round the way a point size is scaled to a resolution, not with the ties
// to even of the layout. At least 1 pixel, at most 10,000.
inline int pointsToPixels(double points, int dpi) {
    const double pixels = points * dpi / 72.0;
    if (!(pixels > 0.0))
        return 1;
    if (pixels > 10000.0)
        return 10000;
    return static_cast<int>(std::floor(pixels + 0.5));
}

}  // namespace tarvenix
