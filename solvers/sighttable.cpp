// SPDX-License-Identifier: GPL-3.0-or-later
// The "Visier berechnen" job: launch angle and sight setting for each sight-table distance.
#include <cstddef>

#include "flight/formulas.h"
#include "platform/numbertext.h"
#include "platform/wholenumbers.h"
#include "solvers/jobs.h"

namespace tarvenix {

namespace {

constexpr const char* degreeSign = "\xC2\xB0";  // UTF-8

}  // namespace

void runSightTable(JobContext& ctx, const JobInputs& inputs) {
    ParameterSet& p = ctx.params;
    p.AbstandAugeVisier = low32Bits(parseInteger(inputs.abstandAugeVisier));
    const std::int32_t userDistance = p.Distance;

    // Far to near, the bottom row first: after the first, every search lowers the angle
    // from the one before.
    for (std::size_t row = sightDistances.size(); row-- > 0;) {
        p.Distance = sightDistances[row];
        ctx.host.computeTrajectory();
        searchLaunchAngle(ctx);
        const float angle = static_cast<float>(p.Winkel);
        ctx.host.showText(JobField::angleLabel(row), formatDecimals(angle, 2) + degreeSign);
        const double sightMm = sightSetting(p.AbstandAugeVisier, angle);
        ctx.host.showText(JobField::sightLabel(row),
                          formatDecimals(static_cast<float>(sightMm), 2));
    }

    p.Distance = userDistance;
    ctx.host.computeTrajectory();
    searchLaunchAngle(ctx);
    ctx.host.showText(JobField::winkelField, formatDecimals(static_cast<float>(p.Winkel), 2));
}

}  // namespace tarvenix
