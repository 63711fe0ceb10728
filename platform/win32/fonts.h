// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts by face, size and weight. A font is passed around as a plain description; each
// user makes its own GDI font from it: the window for its controls at its monitor's DPI,
// each drawing thread for its picture at 96 DPI (GDI objects stay on their thread).
#pragma once

#include <windows.h>

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/toolkit/toolkit.h"

namespace tarvenix::win32 {

struct FontDeleter {
    void operator()(HFONT font) const { DeleteObject(font); }
};
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

// The description's font at `dpi` (its pixel size counts at 96 DPI). `quality` is the
// lfQuality: the plot asks for plain grey antialiasing, never ClearType's colour fringes.
FontHandle createFont(const FontDescription& font, UINT dpi, BYTE quality);

// Character height = points x vertical resolution / 72, rounded, the resolution in the
// layout's 96-DPI terms (96 when the screen tells none).
FontDescription loadFont(std::string_view face, int points, bool bold);

}  // namespace tarvenix::win32
