// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas picture drawn on one thread: a memory DC with a 32-bit DIB section and the
// thread's own fonts. Shapes are the raster surface's, so they are pixel for pixel those of
// every other surface; GDI draws the texts. At the end of a drawing the pixels are copied
// into a pooled buffer, so that only plain pixels leave the thread.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "platform/toolkit/picturepool.h"
#include "platform/toolkit/toolkit.h"
#include "platform/win32/fonts.h"

namespace tarvenix::win32 {

// Made, used and destroyed on one thread.
class DibSurface final : public PictureSurface {
  public:
    DibSurface(int width, int height, const PlotFonts& fonts);
    ~DibSurface() override;
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    bool beginDrawing() override;
    void endDrawing() override;

    void fillRect(int x, int y, int w, int h, Colour c) override;
    void line(int x1, int y1, int x2, int y2, Colour c) override;
    void lineBySize(int x, int y, int w, int h, Colour c) override;
    void filledCircle(int cx, int cy, int radius, Colour c) override;
    void text(int x, int y, std::string_view utf8, Colour front, Colour back) override;
    int textWidth(std::string_view utf8) override;
    void usePlotFont() override;

    Picture takePicture() override { return std::move(picture_); }

  private:
    void selectFont(HFONT font);
    // GDI may still hold text back in its batch; pixels written past it must come after.
    void flushText();

    int width_;
    int height_;
    std::shared_ptr<PicturePool> pool_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    std::uint32_t* bits_ = nullptr;  // the DIB's pixels, rows top-down
    FontHandle systemFont_;
    FontHandle plotFont_;
    TEXTMETRICW metrics_{};
    std::shared_ptr<std::uint32_t> target_;  // the pooled buffer of the drawing in progress
    bool textPending_ = false;
    Picture picture_;  // the last finished drawing
};

}  // namespace tarvenix::win32
