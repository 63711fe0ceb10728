// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing surface on a DIB section: raster shapes on its pixels, GDI text with its box
// filled first, the finished pixels copied out with their alpha byte set.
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

DibSurface::DibSurface(int width, int height, const PlotFonts& fonts)
    : width_(width),
      height_(height),
      pool_(PicturePool::create(width, height)),
      // The picture is the 1x picture on any monitor: its fonts are made at 96 DPI.
      systemFont_(createFont(fonts.system, baseDpi, plotFontQuality)),
      plotFont_(createFont(fonts.plot, baseDpi, plotFontQuality)) {
    if (width_ <= 0 || height_ <= 0)
        return;
    dc_ = CreateCompatibleDC(nullptr);
    if (dc_ == nullptr)
        return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;  // top-down, as the raster buffer counts rows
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
    // filled by the raster surface, so GDI draws the glyphs alone.
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    SetBkMode(dc_, TRANSPARENT);
}

DibSurface::~DibSurface() {
    if (dc_ == nullptr)
        return;
    if (oldFont_ != nullptr)
        SelectObject(dc_, oldFont_);
    if (oldBitmap_ != nullptr)
        SelectObject(dc_, oldBitmap_);
    if (bitmap_ != nullptr)
        DeleteObject(bitmap_);
    DeleteDC(dc_);
}

bool DibSurface::beginDrawing() {
    endDrawing();
    if (bits_ == nullptr || !systemFont_ || !plotFont_) {
        picture_ = {};
        return false;
    }
    target_ = pool_->acquire();
    if (!target_) {
        picture_ = {};
        return false;
    }
    setBuffer(raster::PixelBuffer{bits_, width_, height_, width_});
    selectFont(systemFont_.get());
    return true;
}

void DibSurface::endDrawing() {
    if (!target_)
        return;
    flushText();
    setBuffer({});
    // GDI leaves the alpha byte of what it writes at 0; every pixel leaves opaque, as
    // 0xFFRRGGBB, the layout the pictures are compared in.
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    std::uint32_t* out = target_.get();
    std::transform(bits_, bits_ + count, out,
                   [](std::uint32_t pixel) { return pixel | 0xFF000000u; });
    picture_ = Picture(std::move(target_), width_, height_, width_);
    target_.reset();
}

void DibSurface::flushText() {
    if (textPending_) {
        GdiFlush();
        textPending_ = false;
    }
}

void DibSurface::fillRect(int x, int y, int w, int h, Colour c) {
    flushText();
    RasterSurface::fillRect(x, y, w, h, c);
}

void DibSurface::line(int x1, int y1, int x2, int y2, Colour c) {
    flushText();
    RasterSurface::line(x1, y1, x2, y2, c);
}

void DibSurface::lineBySize(int x, int y, int w, int h, Colour c) {
    flushText();
    RasterSurface::lineBySize(x, y, w, h, c);
}

void DibSurface::filledCircle(int cx, int cy, int radius, Colour c) {
    flushText();
    RasterSurface::filledCircle(cx, cy, radius, c);
}

void DibSurface::text(int x, int y, std::string_view utf8, Colour front, Colour back) {
    if (!target_)
        return;
    const std::wstring text = toUtf16(utf8);
    const int advance = textExtent(dc_, text);
    const int height = static_cast<int>(metrics_.tmHeight);
    // The box first, as an opaque text draws it: the advance wide, the font's height high.
    fillRect(x, y, advance, height, back);
    // Positions far outside (a label of a huge distance) are beyond GDI's coordinates.
    if (text.empty() || x >= width_ || y >= height_ || std::int64_t{x} + advance <= 0 ||
        std::int64_t{y} + height <= 0) {
        return;
    }
    SetTextColor(dc_, RGB(front.r, front.g, front.b));
    ExtTextOutW(dc_, x, y, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
    textPending_ = true;
}

int DibSurface::textWidth(std::string_view utf8) {
    if (!target_)
        return 0;
    return textExtent(dc_, toUtf16(utf8));
}

void DibSurface::usePlotFont() {
    if (target_)
        selectFont(plotFont_.get());
}

void DibSurface::selectFont(HFONT font) {
    HGDIOBJ previous = SelectObject(dc_, font);
    if (oldFont_ == nullptr)
        oldFont_ = previous;
    GetTextMetricsW(dc_, &metrics_);
}

}  // namespace tarvenix::win32
