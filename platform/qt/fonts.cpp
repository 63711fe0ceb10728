// SPDX-License-Identifier: GPL-3.0-or-later
// Font descriptions on Qt: loading by face and points, the system font.
#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <cmath>

namespace tarvenix {

namespace {

// Points to pixels, rounded with halves away from zero (13.5 pixels give 14): font sizes
// round the way a point size is scaled to a resolution, not with the ties to even of the
// layout.
int pointsToPixels(double points, int dpi) {
    const double pixels = points * dpi / 72.0;
    if (!(pixels > 0.0))
        return 1;
    if (pixels > 10000.0)
        return 10000;
    return static_cast<int>(std::floor(pixels + 0.5));
}

}  // namespace

QFont toQFont(const FontDescription& font) {
    QFont qfont(QString::fromStdString(font.family));
    qfont.setPixelSize(font.pixelSize > 0 ? font.pixelSize : 1);
    qfont.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(font.italic);
    return qfont;
}

int screenDpiY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 96;
    const double dpi = screen->logicalDotsPerInchY();
    if (!(dpi >= 1.0) || dpi > 10000.0)
        return 96;
    return static_cast<int>(std::floor(dpi + 0.5));
}

FontDescription loadQtFont(std::string_view face, int points, bool bold) {
    return {std::string(face), pointsToPixels(points, screenDpiY()), bold, false};
}

FontDescription qtSystemFont() {
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    FontDescription font;
    font.family = system.family().toStdString();
    font.pixelSize = system.pixelSize() > 0 ? system.pixelSize()
                                            : pointsToPixels(system.pointSizeF(), screenDpiY());
    font.bold = system.weight() >= QFont::Bold;
    font.italic = system.italic();
    return font;
}

}  // namespace tarvenix
