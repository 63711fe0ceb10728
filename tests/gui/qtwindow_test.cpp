// SPDX-License-Identifier: GPL-3.0-or-later
// What only Qt shows of the main window: its title, place and fixed size as the window
// manager sees them, the control font of every widget, the canvas widget showing the picture
// it holds, and a whole run of the program without a warning from Qt. The window's behaviour
// is tested once for every toolkit in tests/window/.
#include <QMessageBox>
#include <QScopeGuard>
#include <QWindow>

#include "app/gui/startup.h"
#include "app/logic/controltable.h"
#include "guitestsupport.h"

using namespace tarvenix;
using testing::WindowUnderTest;

namespace {

// The number of controls in the main window when it first shows; -1 until then.
class FirstShow : public QObject {
  public:
    qsizetype controls = -1;

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<AppWindow*>(watched);
        if (event->type() == QEvent::Show && window != nullptr && controls < 0)
            controls = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size();
        return false;
    }
};

}  // namespace

class QtWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        watchdog_ = std::make_unique<testing::ModalWatchdog>(
            [this](QWidget* modal) { return expectedBox_ && expectedBox_(modal); });
    }
    void cleanupTestCase() { QVERIFY2(watchdog_->unexpected().isEmpty(), "no modal dialog"); }

    // The window keeps its size: the hints it gives the window manager allow no other.
    void aTitledWindowOfFixedSizeAtTheCorner_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1024 x 768") << 1024 << 768;
        QTest::newRow("1920 x 1200") << 1920 << 1200;
    }
    void aTitledWindowOfFixedSizeAtTheCorner() {
        QFETCH(int, width);
        QFETCH(int, height);
        WindowUnderTest t({width, height});
        QVERIFY(t.window);
        AppWindow& window = testing::appWidget(*t.window);
        QCOMPARE(window.windowTitle(), QString("Tarvenix"));
        QCOMPARE(window.pos(), QPoint(0, 0));
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMaximized() && !window.isMinimized());
        const QSize client(width, height - 180);
        QCOMPARE(window.size(), client);
        const QWindow* handle = window.windowHandle();
        QVERIFY(handle);
        QCOMPARE(handle->minimumSize(), client);
        QCOMPARE(handle->maximumSize(), client);
    }

    // Every control is a direct child of the window, in creation order, with the control
    // font: Arial 10 pt bold, 13 pixels at 96 dpi.
    void controlsAreChildrenInTableOrderWithTheControlFont() {
        WindowUnderTest t;
        QVERIFY(t.window);
        QList<QWidget*> children;
        for (QObject* child : testing::appWidget(*t.window).children()) {
            if (auto* w = qobject_cast<QWidget*>(child))
                children.append(w);
        }
        const auto& controls = t.window->controls();
        QCOMPARE(children.size(), qsizetype(controls.size()));
        for (std::size_t i = 0; i < controls.size(); ++i) {
            QWidget* widget = widgetOf(*controls[i]);
            QCOMPARE(children[qsizetype(i)], widget);
            if (controlTable()[i].kind == ControlKind::canvas)
                continue;
            QCOMPARE(widget->font().pixelSize(), 13);
            QCOMPARE(widget->font().weight(), QFont::Bold);
            QCOMPARE(widget->font().family(), QString("Arial"));
        }
    }

    // Nobody meets a half-built window: when it first shows, every control is in it.
    void theWindowShowsOnceEveryControlExists() {
        FirstShow firstShow;
        qApp->installEventFilter(&firstShow);
        WindowUnderTest t;
        qApp->removeEventFilter(&firstShow);
        QVERIFY(t.window);
        QVERIFY(testing::appWidget(*t.window).isVisible());
        QCOMPARE(firstShow.controls, qsizetype(controlTable().size()));
    }

    // What is drawn is what the window shows, inside the canvas's sunken frame.
    void theCanvasShowsItsPicture() {
        WindowUnderTest t;
        QVERIFY(t.window);
        QTest::mouseClick(&testing::buttonWidget(t.window->berechnenButton), Qt::LeftButton);
        const Picture picture = t.window->plotCanvas->picture();
        QVERIFY(!picture.isNull());
        PictureCanvas& canvas = testing::canvasWidget(*t.window);
        const QImage shown = canvas.grab().toImage();
        const QPoint origin = canvas.contentsRect().topLeft();
        for (const QPoint p : {QPoint(5, 40), QPoint(500, 100), QPoint(300, 120)})
            QCOMPARE(shown.pixel(origin + p), QRgb(picture.at(p.x(), p.y())));
    }

    // Start-up, the disclaimer (ownerless, one OK button), a computation, a job closed while
    // it runs: Qt has nothing to warn about.
    void aRunLeavesNoWarnings() {
        testing::TemporaryWorkingDirectory dir;
        testing::WarningRecorder warnings;
        bool disclaimerSeen = false;
        bool ownerless = false;
        QMessageBox::StandardButtons buttons;
        expectedBox_ = [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr || disclaimerSeen)
                return false;
            disclaimerSeen = true;
            ownerless = box->parentWidget() == nullptr;
            buttons = box->standardButtons();
            box->done(QMessageBox::Ok);
            return true;
        };
        const auto noMoreBoxes = qScopeGuard([this] { expectedBox_ = nullptr; });
        MainWindow* window = nullptr;
        RunOptions options;
        options.openWindow = [&](Toolkit& toolkit, const ParameterSet& params,
                                 const PlotGeometry& geometry, ScreenSize usable,
                                 const FontDescription& font) {
            std::unique_ptr<MainWindow> made =
                MainWindow::open(toolkit, params, geometry, usable, font);
            window = made.get();
            return made;
        };
        int step = 0;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (window == nullptr)
                return;
            if (step == 0) {
                testing::buttonWidget(window->berechnenButton).click();
                testing::buttonWidget(window->visierButton).click();
                step = 1;
            } else if (step == 1 && window->winkelField->text() != "6.50") {
                step = 2;
                testing::appWidget(*window).close();
            }
        });
        driver.start(5);
        QCOMPARE(runProgram(testing::toolkit(), options), 0);
        driver.stop();
        QVERIFY(disclaimerSeen);
        QVERIFY(ownerless);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(step, 2);
        QVERIFY2(warnings.warnings().isEmpty(), qPrintable(warnings.warnings().join('\n')));
    }

  private:
    std::unique_ptr<testing::ModalWatchdog> watchdog_;
    testing::ModalWatchdog::Handler expectedBox_;  // boxes a test expects, none by default
};

TARVENIX_GUI_TEST_MAIN(QtWindowTest)
#include "qtwindow_test.moc"
