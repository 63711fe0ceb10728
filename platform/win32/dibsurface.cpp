// SPDX-License-Identifier: GPL-3.0-or-later
// GDI glyphs on a DIB section, the finished pixels copied out with their alpha byte set.
#include "platform/win32/dibsurface.h"

#include <algorithm>
#include <string>

#include "platform/win32/dpi.h"
#include "platform/win32/utf16.h"

namespace tarvenix::win32 {

namespace {

// Grey antialiasing, the same on every screen: ClearType's colour fringes depend on the
// monitor and do not belong in a picture.
constexpr BYTE plotFontQuality = ANTIALIASED_QUALITY;

int textExtent(HDC dc, const std::wstring& text) {
    SIZE size{};
    if (text.empty() ||
        !GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size)) {
        return 0;
    }
    return static_cast<int>(size.cx);
}

}  // namespace

DibSurface::DibSurface(int width, int height) : PooledSurface(width, height) {
    if (width <= 0 || height <= 0)
        return;
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_ == nullptr)
        return;
    startFont_ = GetCurrentObject(dc_, OBJ_FONT);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down, as the raster buffer counts rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap_ == nullptr)
        return;
    bits_ = static_cast<std::uint32_t*>(bits);
    oldBitmap_ = SelectObject(dc_, bitmap_);
    // The text's upper left corner at the point, its baseline tmAscent below; the box is
    // filled by the shared surface, so GDI draws the glyphs alone.
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetBkMode(dc_, TRANSPARENT);
}

DibSurface::~DibSurface() {
    if (dc_ == nullptr)
        return;
    // The DC lets go of the fonts and the bitmap before they are deleted.
    if (startFont_ != nullptr)
        SelectObject(dc_, startFont_);
    if (oldBitmap_ != nullptr)
        SelectObject(dc_, oldBitmap_);
    if (bitmap_ != nullptr)
        DeleteObject(bitmap_);
    DeleteDC(dc_);
}

std::optional<raster::PixelBuffer> DibSurface::startPixels(std::uint32_t*) {
    if (bits_ == nullptr || startFont_ == nullptr)
        return std::nullopt;
    select(startFont_);
    return raster::PixelBuffer{bits_, width(), height(), width()};
}

void DibSurface::finishPixels(std::uint32_t* pooled) {
    // GDI leaves the alpha byte of what it writes at 0; every pixel leaves opaque, as
    // 0xFFRRGGBB, the layout the pictures are compared in.
    const std::size_t count =
        static_cast<std::size_t>(width()) * static_cast<std::size_t>(height());
    std::transform(bits_, bits_ + count, pooled,
                   [](std::uint32_t pixel) { return pixel | 0xFF000000u; });
}

void DibSurface::flushGlyphs() {
    if (glyphsPending_) {
        GdiFlush();
        glyphsPending_ = false;
    }
}

void DibSurface::selectFont(const FontDescription& font) {
    if (otherDescription_ != font) {
        // The picture is the 1x picture on any monitor: its fonts are made at 96 DPI.
        FontHandle made = createFont(font, baseDpi, plotFontQuality);
        if (!made)
            return;  // the texts keep the font they have
        select(made.get());
        otherFont_ = std::move(made);  // no longer selected, the old one can go
        otherDescription_ = font;
        return;
    }
    select(otherFont_.get());
}

void DibSurface::select(HGDIOBJ font) {
    SelectObject(dc_, font);
    GetTextMetricsW(dc_, &metrics_);
}

int DibSurface::glyphsWidth(std::string_view utf8) {
    return textExtent(dc_, toUtf16(utf8));
}

int DibSurface::lineHeight() {
    return static_cast<int>(metrics_.tmHeight);
}

void DibSurface::drawGlyphs(int x, int y, std::string_view utf8, Colour front) {
    const std::wstring text = toUtf16(utf8);
    SetTextColor(dc_, RGB(front.r, front.g, front.b));
    ExtTextOutW(dc_, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
    glyphsPending_ = true;
}

}  // namespace tarvenix::win32
