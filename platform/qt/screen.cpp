// SPDX-License-Identifier: GPL-3.0-or-later
// Usable screen size from the primary screen.
#include "platform/qt/screen.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

namespace tarvenix {

QSize usableScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return QSize(0, 0);
    const QRect work = screen->availableGeometry();
    const QStyle* style = QApplication::style();
    // A maximised window keeps its title bar inside the work area; its frame lies outside.
    const int titleBar = style != nullptr ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
    const int frame = style != nullptr ? style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) : 0;
    return {work.width() - 2 * frame, work.height() - titleBar - 2 * frame};
}

}  // namespace tarvenix
