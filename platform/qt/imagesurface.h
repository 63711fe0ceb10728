// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas picture on Qt: a drawing surface on a pooled buffer seen as a QImage. Shapes
// are the raster surface's, so they are pixel for pixel those of every other surface;
// QPainter draws the text.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/toolkit/picturepool.h"
#include "platform/toolkit/toolkit.h"

namespace tarvenix {

// Belongs to one thread: build it on the thread that draws on it.
class QImageSurface final : public PictureSurface {
  public:
    QImageSurface(int width, int height, const PlotFonts& fonts);
    ~QImageSurface() override;

    // Every drawing gets a buffer of its own, so a picture handed to the window is never
    // drawn on again and needs no lock.
    bool beginDrawing() override;
    void endDrawing() override;

    void text(int x, int y, std::string_view utf8, Colour front, Colour back) override;
    int textWidth(std::string_view utf8) override;
    void usePlotFont() override;

    Picture takePicture() override { return std::move(picture_); }

    // The pool the pictures' buffers come from and return to.
    PicturePool& pool() { return *pool_; }

  private:
    void selectFont(const QFont& font);

    int width_;
    int height_;
    std::shared_ptr<PicturePool> pool_;
    QFont systemFont_;
    QFont plotFont_;
    std::shared_ptr<std::uint32_t> pixels_;  // the drawing in progress
    QImage image_;                           // a view of pixels_
    Picture picture_;                        // the last finished drawing
    std::optional<QPainter> painter_;
    std::optional<QFontMetrics> metrics_;
};

}  // namespace tarvenix
