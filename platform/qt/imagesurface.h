// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas picture on Qt: the pooled buffer seen as a QImage, on which QPainter draws
// the glyphs; the rest of the drawing is the shared surface's.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <optional>

#include "platform/toolkit/pooledsurface.h"

namespace tarvenix {

// Belongs to one thread: build it on the thread that draws on it.
class QImageSurface final : public PooledSurface {
  public:
    QImageSurface(int width, int height, const FontDescription& startFont);
    ~QImageSurface() override;

  protected:
    std::optional<raster::PixelBuffer> startPixels(std::uint32_t* pooled) override;
    void finishPixels(std::uint32_t* pooled) override;
    void selectFont(const FontDescription& font) override;
    int glyphsWidth(std::string_view utf8) override;
    int lineHeight() override;
    void drawGlyphs(int x, int y, std::string_view utf8, Colour front) override;

  private:
    void select(const QFont& font);

    QFont startFont_;
    // The last font asked for besides the start font, kept for the next drawings.
    std::optional<FontDescription> otherDescription_;
    QFont otherFont_;
    QImage image_;  // a view of the pooled buffer
    std::optional<QPainter> painter_;
    std::optional<QFontMetrics> metrics_;
};

}  // namespace tarvenix
