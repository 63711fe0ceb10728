// SPDX-License-Identifier: GPL-3.0-or-later
// What only the Qt side of the toolkit layer has: the usable screen from Qt's screen and
// style, fonts through fontconfig, text composed by an input method, text metrics of the
// QImage surface, the canvas's accessible name and description, and the pooled buffers of
// its pictures.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QScreen>
#include <QStyle>
#include <QtTest>

#include "platform/qt/canvas.h"
#include "platform/qt/controls.h"
#include "platform/qt/fonts.h"
#include "platform/qt/imagesurface.h"
#include "platform/qt/screen.h"
#include "platform/toolkit/picturepool.h"

using namespace tarvenix;

namespace {

FontDescription plotFont() {
    return loadQtFont("Arial", 8, false);
}

}  // namespace

class QtPlatformTest : public QObject {
    Q_OBJECT

  private slots:
    // The usable screen is a client area: with a title bar and a frame around it, as the
    // style draws them, it still fits the work area, so the window's lowest row of controls
    // stays on the screen.
    void usableScreenFitsThePrimaryScreen() {
        const QSize usable = usableScreenSize();
        const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
        const QStyle* style = QApplication::style();
        const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight);
        const int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        QVERIFY2(titleBar > 0, "a style without a title bar would prove nothing here");
        QVERIFY(usable.width() > 0 && usable.height() > 0);
        QVERIFY(usable.width() + 2 * frame <= work.width());
        QVERIFY2(usable.height() + titleBar + 2 * frame <= work.height(),
                 qPrintable(QStringLiteral("%1 + %2 + 2 x %3 > %4")
                                .arg(usable.height())
                                .arg(titleBar)
                                .arg(frame)
                                .arg(work.height())));
    }

    void fontsHaveTheirPixelHeight() {
        // 8 pt and 10 pt at 96 dpi: 10.67 and 13.33 pixels, rounded.
        QCOMPARE(screenDpiY(), 96);
        const FontDescription plot = loadQtFont("Arial", 8, false);
        const FontDescription control = loadQtFont("Arial", 10, true);
        QCOMPARE(plot.pixelSize, 11);
        QVERIFY(!plot.bold);
        QCOMPARE(control.pixelSize, 13);
        QVERIFY(control.bold);
        // Arial itself or fontconfig's metric-compatible stand-in.
        const QString family = QFontInfo(toQFont(control)).family();
        QVERIFY2(family == "Arial" || family == "Liberation Sans", qPrintable(family));
    }

    // Text an input method composes (IBus, Fcitx) is typed text: a digits-only field refuses
    // what is no digit, a decimal field takes signs and separators as well.
    void inputMethodTextIsTypedText() {
        QWidget parent;
        QtTextField digits(&parent, {0, 0, 80, 20}, "123", true);
        QtTextField decimal(&parent, {0, 30, 80, 20}, "1", false);
        const auto compose = [](QtTextField& field, const char* composed) {
            QInputMethodEvent ime;
            ime.setCommitString(composed);
            auto* edit = qobject_cast<QLineEdit*>(field.widget());
            edit->end(false);
            QCoreApplication::sendEvent(edit, &ime);
        };
        for (const char* composed : {"-", "9", ",", "."})
            compose(digits, composed);
        QCOMPARE(digits.text(), std::string("1239"));
        for (const char* composed : {"-", "2", ",", "5", ".", "0"})
            compose(decimal, composed);
        QCOMPARE(decimal.text(), std::string("1-2,5.0"));
    }

    void aNewTextShowsFromItsStart() {
        // "-45.01" in the 40-pixel field of the angle: its sign must show, as the first text's
        // start does, not its last digits.
        QWidget parent;
        parent.setFont(toQFont(loadQtFont("Arial", 10, true)));
        QtTextField field(&parent, {0, 0, 40, 20}, "6.50", false);
        auto* edit = qobject_cast<QLineEdit*>(field.widget());
        parent.show();
        QCOMPARE(edit->cursorPosition(), 0);
        field.setText("-45.01");
        QCOMPARE(edit->cursorPosition(), 0);
        QCOMPARE(field.text(), std::string("-45.01"));
    }

    void textWidthsAreTheFontsAdvances() {
        QImageSurface surface(200, 60, qtSystemFont());
        QVERIFY(surface.beginDrawing());
        // A drawing starts with the system font.
        const QFontMetrics system(toQFont(qtSystemFont()));
        QCOMPARE(surface.textWidth("100"), system.horizontalAdvance("100"));
        surface.useFont(plotFont());
        const QFontMetrics plot(toQFont(plotFont()));
        QCOMPARE(surface.textWidth("Vmax 65.00"), plot.horizontalAdvance("Vmax 65.00"));
        surface.fillRect(0, 0, 200, 60, colours::red);
        surface.text(10, 5, "Ymax", colours::black, colours::white);
        surface.endDrawing();
        const Picture picture = surface.takePicture();
        const int advance = plot.horizontalAdvance("Ymax");
        const int height = plot.height();
        // The box is the advance wide and the font's height high.
        QCOMPARE(picture.at(10 + advance - 1, 5 + height - 1), 0xFFFFFFFFu);
        QCOMPARE(picture.at(10 + advance, 5), 0xFFFF0000u);
        QCOMPARE(picture.at(10, 5 + height), 0xFFFF0000u);
    }

    void canvasIsNamedAndDescribedForScreenReaders() {
        QWidget parent;
        QtCanvas canvas(&parent, {5, 15, 100, 40});
        auto* widget = static_cast<PictureCanvas*>(canvas.widget());
        QCOMPARE(widget->accessibleName(), QString());
        canvas.setAccessibleName("Flugbahn");
        QCOMPARE(widget->accessibleName(), QString("Flugbahn"));
        std::vector<std::string> lines(8);
        for (std::size_t i = 0; i < lines.size(); ++i)
            lines[i] = "line " + std::to_string(i);
        canvas.setDescription(lines);
        QCOMPARE(widget->accessibleDescription(),
                 QString("line 0\nline 1\nline 2\nline 3\nline 4\nline 5\nline 6\nline 7"));
        QCOMPARE(canvas.description(), lines);
        // The widget shows the picture inside its sunken frame.
        QImageSurface surface(100, 40, qtSystemFont());
        QVERIFY(surface.beginDrawing());
        surface.fillRect(0, 0, 100, 40, colours::red);
        surface.endDrawing();
        canvas.setPicture(surface.takePicture());
        parent.show();
        const QImage shown = widget->grab().toImage();
        QCOMPARE(shown.pixel(widget->contentsRect().center()), qRgb(255, 0, 0));
    }

    void pictureBuffersComeBackWhenTheLastCopyGoes() {
        auto pool = PicturePool::create(16, 8);
        auto first = pool->acquire();
        auto second = pool->acquire();
        QVERIFY(first && second && first.get() != second.get());
        const std::uint32_t* firstBuffer = first.get();
        auto shown = first;  // the window's copy keeps the buffer lent out
        first.reset();
        QCOMPARE(pool->idleBuffers(), std::size_t{0});
        shown.reset();
        QCOMPARE(pool->idleBuffers(), std::size_t{1});
        auto third = pool->acquire();
        QCOMPARE(third.get(), firstBuffer);
        // Buffers outlive the pool's owner.
        pool.reset();
        third.get()[16 * 8 - 1] = 0xFFFF0000u;
        QCOMPARE(third.get()[16 * 8 - 1], 0xFFFF0000u);
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QtPlatformTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qtplatform_test.moc"
