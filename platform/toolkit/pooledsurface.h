// SPDX-License-Identifier: GPL-3.0-or-later
// The life cycle every toolkit's drawing surface shares: a buffer of its own from the pool
// for every drawing, the raster shapes, the text with its box filled and clipped, and the
// finished picture handed over. A toolkit supplies only its pixels and its glyphs: drawing
// and measuring them in a font.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/toolkit/picturepool.h"
#include "platform/toolkit/toolkit.h"

namespace tarvenix {

class PooledSurface : public PictureSurface {
  public:
    PooledSurface(int width, int height);

    bool beginDrawing() final;
    void endDrawing() final;

    void fillRect(int x, int y, int w, int h, Colour c) final;
    void line(int x1, int y1, int x2, int y2, Colour c) final;
    void lineBySize(int x, int y, int w, int h, Colour c) final;
    void filledCircle(int cx, int cy, int radius, Colour c) final;
    void text(int x, int y, std::string_view utf8, Colour front, Colour back) final;
    int textWidth(std::string_view utf8) final;
    void useFont(const FontDescription& font) final;

    Picture takePicture() final { return std::move(picture_); }

    int width() const { return width_; }
    int height() const { return height_; }

  protected:
    // The pixels this drawing draws on, `pooled` itself or the toolkit's own, with the
    // font a new drawing starts with chosen; nothing when the drawing cannot begin.
    virtual std::optional<raster::PixelBuffer> startPixels(std::uint32_t* pooled) = 0;
    // The drawing is finished: `pooled` is to hold its pixels as 0xFFRRGGBB.
    virtual void finishPixels(std::uint32_t* pooled) = 0;
    // Only between startPixels and finishPixels.
    virtual void selectFont(const FontDescription& font) = 0;
    virtual int glyphsWidth(std::string_view utf8) = 0;  // pixels
    virtual int lineHeight() = 0;                        // pixels, the text box's height
    // The glyphs alone, their box's upper left corner at (x, y), inside the picture.
    virtual void drawGlyphs(int x, int y, std::string_view utf8, Colour front) = 0;
    // Glyphs drawn may still wait in the toolkit; pixels written next must come after.
    virtual void flushGlyphs() {}

  private:
    int width_;
    int height_;
    std::shared_ptr<PicturePool> pool_;
    std::shared_ptr<std::uint32_t> pooled_;  // the buffer of the drawing in progress
    Picture picture_;                        // the last finished drawing
};

}  // namespace tarvenix
