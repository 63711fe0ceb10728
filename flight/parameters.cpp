// SPDX-License-Identifier: GPL-3.0-or-later
#include "flight/parameters.h"

namespace tarvenix {

ParameterSet defaultParameterSet() {
    ParameterSet p;
    p.CW = defaults::CW;
    p.RHO = defaults::RHO;
    p.R = defaults::R;
    p.M = defaults::M;
    p.V0 = defaults::V0;
    p.G = defaults::G;
    p.dt = defaults::dt;
    p.Winkel = defaults::Winkel;
    p.Distance = defaults::Distance;
    // The default is the float -0.2f widened to double, so the field holds that float's exact
    // value rather than the double nearest -0.2, like every other target height.
    p.HoeheZiel = static_cast<double>(defaults::HoeheZiel);
    p.AbstandAugeVisier = defaults::AbstandAugeVisier;
    return p;
}

}  // namespace tarvenix
