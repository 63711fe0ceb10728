// SPDX-License-Identifier: GPL-3.0-or-later
// The whole run of the program as a client of a real Wayland compositor (run-under-weston
// starts a headless Weston for it): the native platform, the disclaimer, the window at its
// computed size although the compositor ignores its position, a plot on "Berechnen", and
// exit code 0 once the window closes.
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include "app/gui/startup.h"
#include "app/logic/layout.h"
#include "guitestsupport.h"

using namespace tarvenix;
using testing::ModalWatchdog;
using testing::TemporaryWorkingDirectory;
using testing::WarningRecorder;

namespace {

AppWindow* visibleMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<AppWindow*>(w); window && window->isVisible())
            return window;
    }
    return nullptr;
}

int countPixels(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    }
    return n;
}

int countPixels(const Picture& picture, QRgb colour) {
    int n = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            n += picture.at(x, y) == colour;
    }
    return n;
}

QPushButton* buttonWithText(QWidget* window, const QString& text) {
    for (auto* button : window->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The window's one canvas widget. PictureCanvas has no meta-object of its own, so
// findChild<PictureCanvas*>() would match any QFrame (and Qt 6.8 refuses it); the C++ type
// is what tells it apart. Null unless there is exactly one.
PictureCanvas* onlyCanvas(QWidget* window) {
    PictureCanvas* found = nullptr;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (auto* canvas = dynamic_cast<PictureCanvas*>(child)) {
            if (found != nullptr)
                return nullptr;
            found = canvas;
        }
    }
    return found;
}

// What the run saw of its window, filled in while the window shows.
struct Seen {
    bool exposed = false;
    bool oneCanvas = false;
    QSize size;
    QRect frame;
    QSize canvasSize;
    int redBefore = -1;
    int redAfter = -1;
    int redShown = -1;
};

}  // namespace

class WaylandTest : public QObject {
    Q_OBJECT

  private slots:
    void runsOnTheNativePlatform() {
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        // The compositor tells no work area: the usable screen is the output's size.
        QCOMPARE(screen->availableGeometry(), screen->geometry());
        QVERIFY(!screen->geometry().isEmpty());
    }

    void startComputeAndClose() {
        TemporaryWorkingDirectory dir;
        WarningRecorder warnings;
        bool disclaimerSeen = false;
        bool windowBeforeDisclaimer = false;
        QString shownDisclaimer;
        ModalWatchdog watchdog([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr || box->windowTitle() != "Hinweis" || disclaimerSeen)
                return false;
            disclaimerSeen = true;
            windowBeforeDisclaimer = visibleMainWindow() != nullptr;
            shownDisclaimer = box->text();
            box->button(QMessageBox::Ok)->click();
            return true;
        });

        Seen seen;
        QTimer whenShown;
        QObject::connect(&whenShown, &QTimer::timeout, [&] {
            AppWindow* window = visibleMainWindow();
            if (window == nullptr)
                return;
            whenShown.stop();
            // The compositor maps the window once it has configured it.
            seen.exposed = QTest::qWaitForWindowExposed(window, 10000);
            seen.size = window->size();
            seen.frame = window->frameGeometry();
            PictureCanvas* canvas = onlyCanvas(window);
            seen.oneCanvas = canvas != nullptr;
            if (canvas == nullptr) {
                window->close();
                return;
            }
            seen.canvasSize = canvas->size();
            seen.redBefore = countPixels(canvas->picture(), qRgb(255, 0, 0));
            buttonWithText(window, "Berechnen")->click();
            seen.redAfter = countPixels(canvas->picture(), qRgb(255, 0, 0));
            seen.redShown = countPixels(canvas->grab().toImage(), qRgb(255, 0, 0));
            window->close();
        });
        whenShown.start(10);

        const ScreenSize usable = testing::toolkit().usableScreen();
        const int exitCode = runProgram(testing::toolkit());

        QCOMPARE(exitCode, 0);
        QVERIFY(disclaimerSeen);
        QVERIFY(!windowBeforeDisclaimer);
        QCOMPARE(shownDisclaimer, QString::fromStdString(disclaimerText()));
        QVERIFY(seen.exposed);
        QVERIFY2(seen.oneCanvas, "the window has exactly one canvas");
        const ScreenSize client = clientSize(usable);
        QCOMPARE(seen.size, QSize(client.width, client.height));
        const QSize output = QGuiApplication::primaryScreen()->availableGeometry().size();
        // With its decorations (drawn by the client here); where it lies is the compositor's.
        QVERIFY2(seen.frame.width() <= output.width() && seen.frame.height() <= output.height(),
                 "the window fits the output");
        QCOMPARE(seen.canvasSize,
                 QSize(layoutGeometry(usable).canvasWidth, layoutGeometry(usable).canvasHeight));
        QCOMPARE(seen.redBefore, 0);
        QVERIFY(seen.redAfter > 1000);
        QVERIFY(seen.redShown > 1000);
        QVERIFY(visibleMainWindow() == nullptr);
        QVERIFY(QFileInfo::exists("Tarvenix.ini"));
        // Nothing complains, the ignored position included.
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join('\n')));
        QVERIFY(watchdog.unexpected().isEmpty());
    }
};

// No offscreen fallback here: the test is about the platform that run-under-weston sets.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qWarning("wayland_test runs under a Wayland compositor: use run-under-weston");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
    tarvenix::testing::toolkitSlot() = tarvenix::makeQtToolkit(argc, argv);
    int result = 0;
    {
        WaylandTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    tarvenix::testing::toolkitSlot().reset();
    return result;
}

#include "wayland_test.moc"
