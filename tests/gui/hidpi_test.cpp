// SPDX-License-Identifier: GPL-3.0-or-later
// The window at twice the scale (QT_SCALE_FACTOR=2 on a headless screen of 2048 x 1536
// device pixels): it fits the screen, its layout is that of a 1024 x 768 screen at 1x, and
// the plot picture reaches the screen as the 1x picture with every pixel doubled.
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include "app/gui/startup.h"
#include "guitestsupport.h"

using namespace tarvenix;
using testing::WindowUnderTest;

namespace {

constexpr int deviceWidth = 2048;
constexpr int deviceHeight = 1536;

QRect deviceRect(const QRect& logical, int ratio) {
    return QRect(logical.topLeft() * ratio, logical.size() * ratio);
}

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        watchdog_ = std::make_unique<testing::ModalWatchdog>();
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        // Without the doubled scale every check below would pass at 1x and prove nothing.
        QCOMPARE(screen->devicePixelRatio(), 2.0);
        QCOMPARE(screen->geometry().size(), QSize(deviceWidth / 2, deviceHeight / 2));
    }
    void cleanupTestCase() { QVERIFY2(watchdog_->unexpected().isEmpty(), "no modal dialog"); }

    void windowFitsTheScreen() {
        const ScreenSize usable = testing::toolkit().usableScreen();
        WindowUnderTest t(usable);
        QVERIFY(t.window);
        AppWindow& window = testing::appWidget(*t.window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.devicePixelRatio(), 2.0);

        // Laid out in device-independent pixels: the 1024 x 768 screen of the 1x layout.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(usable.width <= 1024 && usable.width > 1000);
        QCOMPARE(window.size(), QSize(usable.width, usable.height - 180));
        QVERIFY2(available.contains(window.frameGeometry()),
                 qPrintable(QStringLiteral("%1 x %2 window on a %3 x %4 screen")
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
        // In device pixels the window covers twice as much, still inside the screen.
        const QRect device = deviceRect(window.frameGeometry(), 2);
        QVERIFY(QRect(0, 0, deviceWidth, deviceHeight).contains(device));
        QVERIFY(device.width() > deviceWidth - 64);
        QCOMPARE(testing::canvasWidget(*t.window).size(),
                 QSize(t.state.geometry.canvasWidth, t.state.geometry.canvasHeight));
        QVERIFY(t.state.geometry.canvasWidth > 990 && t.state.geometry.canvasWidth <= 1014);
    }

    void plotPixelsAreDoubledWithoutSmoothing() {
        WindowUnderTest t(testing::toolkit().usableScreen());
        const MainWindow& w = *t.window;
        testing::buttonWidget(w.berechnenButton).click();
        const Picture picture = w.plotCanvas->picture();
        QCOMPARE(QSize(picture.width(), picture.height()),
                 QSize(t.state.geometry.canvasWidth, t.state.geometry.canvasHeight));

        PictureCanvas& canvas = testing::canvasWidget(w);
        const QImage shown = canvas.grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        // The part of the picture the sunken frame leaves visible, each pixel a 2 x 2 block.
        // At 2x the style draws the frame's inner edge half a pixel into the contents on the
        // right and at the bottom, after the picture: that last row and column are the frame's.
        const QRect contents = canvas.contentsRect().adjusted(0, 0, -1, -1);
        const QRect device = deviceRect(contents, 2);
        // Pixel by pixel, without QImage's scaling or conversion: those share out large
        // images to Qt's thread pool, whose locking ThreadSanitizer cannot see.
        const auto shownAt = [&](QPoint p) { return shown.pixel(device.topLeft() + p); };
        const auto drawnAt = [&](QPoint p) { return QRgb{picture.at(p.x() / 2, p.y() / 2)}; };

        // One drawn pixel: the first red dot of the flight, as four red device pixels.
        QPoint dot(-1, -1);
        for (int x = 0; x < contents.width() && dot.x() < 0; ++x) {
            for (int y = 0; y < contents.height(); ++y) {
                if (picture.at(x, y) == qRgb(255, 0, 0)) {
                    dot = QPoint(x, y);
                    break;
                }
            }
        }
        QVERIFY(dot.x() >= 0);
        for (const QPoint corner : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
            QCOMPARE(shownAt(dot * 2 + corner), qRgb(255, 0, 0));

        // And every other pixel: a smoothed scaling would blend the edges of every line.
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < device.height(); ++y) {
            for (int x = 0; x < device.width(); ++x) {
                if (shownAt({x, y}) != drawnAt({x, y})) {
                    if (differing++ == 0)
                        first = QPoint(x, y);
                }
            }
        }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 device pixels differ, first at "
                                                           "(%2, %3)")
                                                .arg(differing)
                                                .arg(first.x())
                                                .arg(first.y())));
    }

  private:
    std::unique_ptr<testing::ModalWatchdog> watchdog_;
};

// A headless screen of 2048 x 1536 device pixels at twice the scale, set up before the
// application reads the environment.
int main(int argc, char** argv) {
    QTemporaryDir configDir;
    const QString configPath = configDir.filePath(QStringLiteral("screens.json"));
    {
        QFile config(configPath);
        if (!config.open(QIODevice::WriteOnly))
            return 1;
        config.write(QStringLiteral(R"({"screens": [{"name": "hidpi", "x": 0, "y": 0, )"
                                    R"("width": %1, "height": %2, "logicalDpi": 96, )"
                                    R"("logicalBaseDpi": 96, "dpr": 1}]})")
                         .arg(deviceWidth)
                         .arg(deviceHeight)
                         .toUtf8());
    }
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + configPath).toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    tarvenix::testing::prepareEnvironment();
    tarvenix::testing::toolkitSlot() = tarvenix::makeQtToolkit(argc, argv);
    int result = 0;
    {
        HiDpiTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    tarvenix::testing::toolkitSlot().reset();
    return result;
}

#include "hidpi_test.moc"
