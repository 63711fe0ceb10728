// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts at a font resolution of 120 dots per inch (QT_FONT_DPI=120 with Qt's own scaling
// off, as a desktop set to a larger font resolution gives it): points become pixels at that
// resolution, for the fonts the program loads and for every control of its window.
#include <QScreen>

#include "app/logic/controltable.h"
#include "guitestsupport.h"

using namespace tarvenix;
using testing::WindowUnderTest;

class FontDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        watchdog_ = std::make_unique<testing::ModalWatchdog>();
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        // At 96 the checks below would fail for another reason than the one they look for.
        QCOMPARE(screen->logicalDotsPerInchY(), 120.0);
        QCOMPARE(screen->devicePixelRatio(), 1.0);
    }
    void cleanupTestCase() { QVERIFY2(watchdog_->unexpected().isEmpty(), "no modal dialog"); }

    // 10 pt at 120 dpi is 16.67 pixels, 8 pt 13.33: rounded, 17 and 13 (at 96: 13 and 11).
    void pointsBecomePixelsAtTheFontResolution() {
        Toolkit& kit = testing::toolkit();
        QCOMPARE(kit.loadFont("Arial", 10, true).pixelSize, 17);
        QCOMPARE(kit.loadFont("Arial", 8, false).pixelSize, 13);
    }

    void everyControlHasTheControlFontAtTheFontResolution() {
        WindowUnderTest t;
        QVERIFY(t.window);
        const auto& controls = t.window->controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            if (controlTable()[i].kind == ControlKind::canvas)
                continue;
            QCOMPARE(widgetOf(*controls[i])->font().pixelSize(), 17);
        }
    }

  private:
    std::unique_ptr<testing::ModalWatchdog> watchdog_;
};

int main(int argc, char** argv) {
    qputenv("QT_FONT_DPI", "120");
    // Qt's scaling would turn the resolution into a device pixel ratio of 1.25 and leave the
    // program a resolution of 96.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    tarvenix::testing::prepareEnvironment();
    tarvenix::testing::toolkitSlot() = tarvenix::makeQtToolkit(argc, argv);
    int result = 0;
    {
        FontDpiTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    tarvenix::testing::toolkitSlot().reset();
    return result;
}

#include "fontdpi_test.moc"
