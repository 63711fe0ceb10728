// SPDX-License-Identifier: GPL-3.0-or-later
// QPainter glyphs on a QImage view of the pooled pixels.
#include "platform/qt/imagesurface.h"

#include <QString>

#include "platform/qt/fonts.h"

namespace tarvenix {

namespace {

QString fromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QColor toQColor(Colour c) {
    return QColor(c.r, c.g, c.b);
}

}  // namespace

QImageSurface::QImageSurface(int width, int height, const FontDescription& startFont)
    : PooledSurface(width, height), startFont_(toQFont(startFont)) {}

// The metrics and the painter go before the image view they measure and paint on.
QImageSurface::~QImageSurface() {
    metrics_.reset();
    painter_.reset();
}

std::optional<raster::PixelBuffer> QImageSurface::startPixels(std::uint32_t* pooled) {
    // One 32-bit word per pixel with no padding, so a 640-pixel-wide buffer has 2560 bytes per
    // line.
    const qsizetype bytesPerLine = static_cast<qsizetype>(width()) * 4;
    image_ = QImage(reinterpret_cast<uchar*>(pooled), width(), height(), bytesPerLine,
                    QImage::Format_RGB32);
    if (image_.isNull())
        return std::nullopt;
    painter_.emplace(&image_);
    // When the painter cannot begin on the view, the view is dropped and no pixels are lent out.
    if (!painter_->isActive()) {
        painter_.reset();
        image_ = QImage();
        return std::nullopt;
    }
    // Each drawing starts in the start font, and select() also sets the metrics that the glyph
    // calls use.
    select(startFont_);
    return raster::PixelBuffer::fromBytes(pooled, width(), height(), bytesPerLine);
}

// QPainter has drawn into the pooled pixels themselves, with their alpha byte set.
void QImageSurface::finishPixels(std::uint32_t*) {
    metrics_.reset();
    painter_->end();
    painter_.reset();
    image_ = QImage();
}

void QImageSurface::selectFont(const FontDescription& font) {
    // The QFont is rebuilt only when another description is asked for, so repeated selections of
    // one font reuse it.
    if (otherDescription_ != font) {
        otherFont_ = toQFont(font);
        otherDescription_ = font;
    }
    select(otherFont_);
}

void QImageSurface::select(const QFont& font) {
    painter_->setFont(font);
    metrics_.emplace(font, &image_);
}

int QImageSurface::glyphsWidth(std::string_view utf8) {
    // The metrics exist only between startPixels() and finishPixels().
    return metrics_->horizontalAdvance(fromUtf8(utf8));
}

int QImageSurface::lineHeight() {
    return metrics_->height();
}

void QImageSurface::drawGlyphs(int x, int y, std::string_view utf8, Colour front) {
    painter_->setPen(toQColor(front));
    // drawText takes the baseline, so y is the top of the line: y 10 with ascent 12 draws at 22.
    painter_->drawText(x, y + metrics_->ascent(), fromUtf8(utf8));
}

}  // namespace tarvenix
