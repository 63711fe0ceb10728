// SPDX-License-Identifier: GPL-3.0-or-later
// A font by face, character height and weight: a plain description, so that every thread
// makes its own font object from it.
#pragma once

#include <string>

namespace tarvenix {

struct FontDescription {
    std::string family;  // UTF-8
    int pixelSize = 0;   // character height in pixels at the layout's scale
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

}  // namespace tarvenix
