// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas picture drawn on one thread: a memory DC with a 32-bit DIB section and the
// thread's own fonts, on which GDI draws the glyphs; the rest of the drawing is the shared
// surface's. At the end of a drawing the pixels are copied into the pooled buffer, so that
// only plain pixels leave the thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

#include "platform/toolkit/pooledsurface.h"
#include "platform/win32/fonts.h"

namespace tarvenix::win32 {

// Made, used and destroyed on one thread.
class DibSurface final : public PooledSurface {
  public:
    DibSurface(int width, int height);
    ~DibSurface() override;
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

  protected:
    std::optional<raster::PixelBuffer> startPixels(std::uint32_t* pooled) override;
    void finishPixels(std::uint32_t* pooled) override;
    void selectFont(const FontDescription& font) override;
    int glyphsWidth(std::string_view utf8) override;
    int lineHeight() override;
    void drawGlyphs(int x, int y, std::string_view utf8, Colour front) override;
    void flushGlyphs() override;

  private:
    void select(HGDIOBJ font);

    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    // The font a new memory DC carries, which every drawing starts with.
    HGDIOBJ startFont_ = nullptr;
    std::uint32_t* bits_ = nullptr;  // the DIB's pixels, rows top-down
    // The last font asked for besides the start font, kept for the next drawings.
    std::optional<FontDescription> otherDescription_;
    FontHandle otherFont_;
    TEXTMETRICW metrics_{};
    bool glyphsPending_ = false;
};

}  // namespace tarvenix::win32
