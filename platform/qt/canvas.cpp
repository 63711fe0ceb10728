// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas widget: frame, picture blit, accessible description.
#include "platform/qt/canvas.h"

#include <QImage>
#include <QPainter>

namespace tarvenix {

PictureCanvas::PictureCanvas(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAccessibleName(QStringLiteral("Flugbahn"));
    // Every repaint covers the whole contents with the picture or the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void PictureCanvas::setPicture(Picture picture) {
    if (picture.isNull())
        return;
    picture_ = std::move(picture);
    update();
}

void PictureCanvas::setDescription(std::span<const std::string> lines) {
    description_.assign(lines.begin(), lines.end());
    QString description;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            description += QLatin1Char('\n');
        description += QString::fromStdString(lines[i]);
    }
    setAccessibleDescription(description);
}

void PictureCanvas::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        const QRect contents = contentsRect();
        painter.fillRect(rect(), palette().window());
        painter.setClipRect(contents);
        // On a high-DPI screen the picture is enlarged to device pixels. Each of its pixels
        // becomes a block of whole device pixels, never a blend with its neighbours: the
        // one-pixel lines and dots stay sharp and the picture stays the same picture.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        if (!picture_.isNull()) {
            // A view of the shared pixels for the time of the blit: nothing is copied.
            const QImage view(reinterpret_cast<const uchar*>(picture_.pixels()), picture_.width(),
                              picture_.height(), static_cast<qsizetype>(picture_.stride()) * 4,
                              QImage::Format_RGB32);
            painter.drawImage(contents.topLeft(), view);
        }
    }
    QFrame::paintEvent(event);
}

}  // namespace tarvenix
