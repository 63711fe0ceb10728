// SPDX-License-Identifier: GPL-3.0-or-later
// A drawing's buffer from the pool, the raster shapes around the toolkit's glyphs, and the
// picture at the end.
#include "platform/toolkit/pooledsurface.h"

namespace tarvenix {

PooledSurface::PooledSurface(int width, int height)
    : width_(width), height_(height), pool_(PicturePool::create(width, height)) {}

bool PooledSurface::beginDrawing() {
    endDrawing();
    picture_ = Picture();
    if (width_ <= 0 || height_ <= 0)
        return false;
    pooled_ = pool_->acquire();
    if (!pooled_)
        return false;
    const std::optional<raster::PixelBuffer> pixels = startPixels(pooled_.get());
    if (!pixels) {
        pooled_.reset();
        return false;
    }
    setBuffer(*pixels);
    return true;
}

void PooledSurface::endDrawing() {
    if (!pooled_)
        return;
    flushGlyphs();
    setBuffer({});
    finishPixels(pooled_.get());
    picture_ = Picture(std::move(pooled_), width_, height_, width_);
    pooled_.reset();
}

void PooledSurface::fillRect(int x, int y, int w, int h, Colour c) {
    flushGlyphs();
    RasterSurface::fillRect(x, y, w, h, c);
}

void PooledSurface::line(int x1, int y1, int x2, int y2, Colour c) {
    flushGlyphs();
    RasterSurface::line(x1, y1, x2, y2, c);
}

void PooledSurface::lineBySize(int x, int y, int w, int h, Colour c) {
    flushGlyphs();
    RasterSurface::lineBySize(x, y, w, h, c);
}

void PooledSurface::filledCircle(int cx, int cy, int radius, Colour c) {
    flushGlyphs();
    RasterSurface::filledCircle(cx, cy, radius, c);
}

void PooledSurface::text(int x, int y, std::string_view utf8, Colour front, Colour back) {
    if (!pooled_)
        return;
    const int advance = glyphsWidth(utf8);
    const int height = lineHeight();
    // The box first, as an opaque text draws it: the advance wide, the font's height high.
    fillRect(x, y, advance, height, back);
    // Positions far outside (a label of a huge distance) would overflow the toolkit's
    // coordinates.
    if (utf8.empty() || x >= width_ || y >= height_ || std::int64_t{x} + advance <= 0 ||
        std::int64_t{y} + height <= 0) {
        return;
    }
    drawGlyphs(x, y, utf8, front);
}

int PooledSurface::textWidth(std::string_view utf8) {
    if (!pooled_)
        return 0;
    return glyphsWidth(utf8);
}

void PooledSurface::useFont(const FontDescription& font) {
    if (pooled_)
        selectFont(font);
}

}  // namespace tarvenix
