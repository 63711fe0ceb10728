// SPDX-License-Identifier: GPL-3.0-or-later
// Support for the window tests: an offscreen start, a watchdog that answers expected modal
// dialogs and closes unexpected ones (so no test can hang on a box), a recorder of Qt
// warnings, and a window with its dispatcher over a fresh program state.
#pragma once

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

#include <QPushButton>

#include "app/gui/dispatcher.h"
#include "app/gui/mainwindow.h"
#include "app/logic/layout.h"
#include "app/logic/programstate.h"
#include "app/settings/settings.h"
#include "app/settings/settingsdocument.h"
#include "flight/parameters.h"
#include "platform/qt/appwindow.h"
#include "platform/qt/canvas.h"
#include "platform/qt/controls.h"
#include "platform/qt/qttoolkit.h"

namespace tarvenix::testing {

// Runs before the QApplication exists: headless, with a private runtime folder so Qt has
// nothing to warn about.
inline void prepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        static char runtimeDir[] = "/tmp/tarvenix-gui-test-XXXXXX";
        if (mkdtemp(runtimeDir) != nullptr)
            qputenv("XDG_RUNTIME_DIR", runtimeDir);
    }
}

// Collects every warning, critical and fatal message, from any thread.
class WarningRecorder {
  public:
    WarningRecorder() {
        std::lock_guard lock(mutex());
        messages().clear();
        previous() = qInstallMessageHandler(&WarningRecorder::handle);
    }
    ~WarningRecorder() { qInstallMessageHandler(previous()); }
    QStringList warnings() const {
        std::lock_guard lock(mutex());
        return messages();
    }

  private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // The headless platform's own stub, said whenever a window with size limits (a
        // message box) shows; no real platform says it.
        const bool offscreenStub = text == "This plugin does not support propagateSizeHints()";
        if (type != QtDebugMsg && type != QtInfoMsg && !offscreenStub) {
            std::lock_guard lock(mutex());
            messages().append(text);
        }
        if (previous() != nullptr)
            previous()(type, context, text);
    }
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static QStringList& messages() {
        static QStringList list;
        return list;
    }
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
};

// Looks for a modal dialog every few milliseconds. An expected one goes to the handler,
// which returns true when it has dealt with it; any other is recorded and closed.
class ModalWatchdog {
  public:
    using Handler = std::function<bool(QWidget* modal)>;

    explicit ModalWatchdog(Handler handler = {}) : handler_(std::move(handler)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(20);
    }
    const QStringList& unexpected() const { return unexpected_; }

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        if (handler_ && handler_(modal))
            return;
        unexpected_.append(modal->windowTitle());
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box->done(QMessageBox::Ok);
        } else {
            modal->close();
        }
    }

    Handler handler_;
    QTimer timer_;
    QStringList unexpected_;
};

// The toolkit of the test program, made by its main().
inline std::unique_ptr<Toolkit>& toolkitSlot() {
    static std::unique_ptr<Toolkit> toolkit;
    return toolkit;
}
inline Toolkit& toolkit() {
    return *toolkitSlot();
}

// The widgets behind the main window and its controls.
inline AppWindow& appWidget(MainWindow& window) {
    return static_cast<QtWindow&>(window.window()).widget();
}
inline PictureCanvas& canvasWidget(const MainWindow& window) {
    return *static_cast<PictureCanvas*>(widgetOf(*window.plotCanvas));
}
inline QPushButton& buttonWidget(const Button* button) {
    return *static_cast<QPushButton*>(widgetOf(*button));
}

// A working directory of its own for as long as the object lives.
class TemporaryWorkingDirectory {
  public:
    TemporaryWorkingDirectory() : previous_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~TemporaryWorkingDirectory() { QDir::setCurrent(previous_); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

  private:
    QTemporaryDir dir_;
    QString previous_;
};

// The main window with its dispatcher over a program state loaded from a new settings file
// in a working directory of its own, laid out for a chosen usable screen; the settings
// file is handled through the given file layer.
struct WindowUnderTest {
    explicit WindowUnderTest(ScreenSize usable = {1024, 768}, FileLayer& files = systemFileLayer())
        : settings(files) {
        loadSettings(settings, state.params);                // creates the file with the defaults
        state.trajectory.reserve(reservedTrajectoryPoints);  // as start-up does
        state.geometry = layoutGeometry(usable);
        Toolkit& kit = toolkit();
        state.geometry.plotFont = kit.loadFont("Arial", 8, false);
        window = MainWindow::open(kit, state.params, state.geometry, usable,
                                  kit.loadFont("Arial", 10, true));
        if (window)
            dispatcher = std::make_unique<Dispatcher>(kit, state, settings, *window);
    }
    ~WindowUnderTest() {
        dispatcher.reset();
        window.reset();
        settings.close();
    }

    TemporaryWorkingDirectory workingDirectory;
    ProgramState state;
    SettingsDocument settings;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<Dispatcher> dispatcher;
};

}  // namespace tarvenix::testing

// main() for a window test: the environment first, then the toolkit and the tests.
#define TARVENIX_GUI_TEST_MAIN(TestClass)                                       \
    int main(int argc, char** argv) {                                           \
        tarvenix::testing::prepareEnvironment();                                \
        tarvenix::testing::toolkitSlot() = tarvenix::makeQtToolkit(argc, argv); \
        int result = 0;                                                         \
        {                                                                       \
            TestClass test;                                                     \
            result = QTest::qExec(&test, argc, argv);                           \
        }                                                                       \
        tarvenix::testing::toolkitSlot().reset();                               \
        return result;                                                          \
    }
