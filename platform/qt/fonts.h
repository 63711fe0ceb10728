// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts by face, size and weight on Qt. Every thread builds its own QFont from a
// description: QFont copies share state that is not thread-safe.
#pragma once

#include <QFont>
#include <string_view>

#include "platform/toolkit/toolkit.h"

namespace tarvenix {

QFont toQFont(const FontDescription& font);

// The vertical resolution of the primary screen in dots per inch; 96 when it gives none.
int screenDpiY();

// A font of `points` size: character height = points x screen resolution / 72, rounded.
// Where the face is missing, fontconfig picks its metric-compatible substitute.
FontDescription loadQtFont(std::string_view face, int points, bool bold);

// The system's general GUI font, as Qt reports it, in pixels.
FontDescription qtSystemFont();

}  // namespace tarvenix
