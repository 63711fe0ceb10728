// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas widget: frame and picture blit.
#include "platform/qt/canvas.h"

#include <QImage>
#include <QPainter>

namespace tarvenix {

PictureCanvas::PictureCanvas(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Every repaint covers the whole contents with the picture or the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

const Picture& PictureCanvas::picture() const {
    static const Picture none;
    return picture_ != nullptr ? *picture_ : none;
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
        const Picture& shown = picture();
        if (!shown.isNull()) {
            // A view of the shared pixels for the time of the blit: nothing is copied.
            const QImage view(reinterpret_cast<const uchar*>(shown.pixels()), shown.width(),
                              shown.height(), static_cast<qsizetype>(shown.stride()) * 4,
                              QImage::Format_RGB32);
            painter.drawImage(contents.topLeft(), view);
        }
    }
    QFrame::paintEvent(event);
}

}  // namespace tarvenix
