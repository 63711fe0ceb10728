// SPDX-License-Identifier: GPL-3.0-or-later
// How a failing test shows a parameter set: every field by name, to full precision.
#pragma once

#include <limits>
#include <ostream>

#include "flight/parameters.h"

namespace tarvenix {

inline void PrintTo(const ParameterSet& p, std::ostream* out) {
    const auto previous = out->precision(std::numeric_limits<double>::max_digits10);
    *out << "{CW " << p.CW << ", RHO " << p.RHO << ", R " << p.R << ", M " << p.M << ", V0 " << p.V0
         << ", G " << p.G << ", dt " << p.dt << ", Winkel " << p.Winkel << ", Distance "
         << p.Distance << ", HoeheZiel " << p.HoeheZiel << ", AbstandAugeVisier "
         << p.AbstandAugeVisier << "}";
    out->precision(previous);
}

}  // namespace tarvenix
