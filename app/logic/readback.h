// SPDX-License-Identifier: GPL-3.0-or-later
// The read-back of the group "Parameter" into the parameter set, and the air density text
// of "Dichte berechnen": plain conversions of field texts, no widgets.
#pragma once

#include <string>

#include "flight/parameters.h"

namespace tarvenix {

// The texts of the parameter fields, as the user left them.
struct ParameterTexts {
    std::string cw;
    std::string rho;
    std::string diameter;
    std::string mass;
    std::string v0;
    std::string g;
    std::string winkel;
    std::string distance;
    std::string hoeheZiel;
    std::string abstandAugeVisier;
};

// The nine fields of the group, always, in the order of the parameter set; the eye-to-sight
// distance only when asked, which "Speichern" alone does. No value is checked: a text
// without a number gives 0.
void readParameterFields(const ParameterTexts& texts, ParameterSet& params,
                         bool withAbstandAugeVisier);

// The density of dry air for the three density fields, as it is shown: two decimals.
std::string densityText(const std::string& altitude, const std::string& pressure,
                        const std::string& temperature);

}  // namespace tarvenix
