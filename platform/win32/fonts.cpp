// SPDX-License-Identifier: GPL-3.0-or-later
// GDI fonts from descriptions; loading by points.
#include "platform/win32/fonts.h"

#include <cmath>

#include "platform/toolkit/fontsize.h"
#include "platform/win32/dpi.h"
#include "platform/win32/utf16.h"

namespace tarvenix::win32 {

namespace {

// The vertical resolution as the layout counts it: a DPI-aware process is told the
// monitor's real resolution, which the toolkit applies itself when it scales.
int layoutDpiY() {
    HDC screen = GetDC(nullptr);
    if (screen == nullptr)
        return baseDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    if (dpi <= 0)
        return baseDpi;
    return static_cast<int>(std::lround(static_cast<double>(dpi) * baseDpi / systemDpi()));
}

}  // namespace

FontHandle createFont(const FontDescription& font, UINT dpi, BYTE quality) {
    LOGFONTW logFont{};
    // Negative: the character height, without the internal leading, as a pixel size is.
    logFont.lfHeight = -toDevice(font.pixelSize > 0 ? font.pixelSize : 1, dpi);
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = font.italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfOutPrecision = OUT_TT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = quality;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::wstring face = toUtf16(font.family);
    face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
    return FontHandle(CreateFontIndirectW(&logFont));
}

FontDescription loadFont(std::string_view face, int points, bool bold) {
    return {std::string(face), pointsToPixels(points, layoutDpiY()), bold, false};
}

}  // namespace tarvenix::win32
