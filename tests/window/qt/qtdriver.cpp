// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests' driver on Qt: Qt Test's key and mouse events, a poll for modal boxes
// that runs inside any event loop, and the event loop run while a test waits.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "platform/qt/appwindow.h"
#include "platform/qt/controls.h"
#include "platform/qt/qttoolkit.h"
#include "tests/window/toolkitdriver.h"

namespace tarvenix::testing {

namespace {

// Before the application exists: headless unless a platform is asked for, with a private
// runtime folder so Qt has nothing to warn about.
void prepareEnvironment() {
    // Only an unset or empty variable is replaced, so a platform named in the environment wins;
    // offscreen lets the tests run with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array;
        // if it fails, XDG_RUNTIME_DIR stays unset.
        static char runtimeDir[] = "/tmp/tarvenix-window-test-XXXXXX";
        if (mkdtemp(runtimeDir) != nullptr)
            qputenv("XDG_RUNTIME_DIR", runtimeDir);
    }
}

// Throws instead of returning null, so a control that no Qt window made fails the test at once.
QWidget& widgetFor(const Control& control) {
    QWidget* widget = widgetOf(control);
    if (widget == nullptr)
        throw std::logic_error("a control that no Qt window made");
    return *widget;
}

QtWindow& qtWindow(Window& window) {
    auto* qt = dynamic_cast<QtWindow*>(&window);
    if (qt == nullptr)
        throw std::logic_error("a window that the Qt toolkit did not make");
    return *qt;
}

class QtDriver final : public ToolkitDriver {
  public:
    // The comma expression runs prepareEnvironment inside the member initializer, before
    // makeQtToolkit creates the application.
    QtDriver(int& argc, char** argv) : toolkit_((prepareEnvironment(), makeQtToolkit(argc, argv))) {
        // Boxes are looked for from the start, so that none can hang a test.
        QObject::connect(&modalPoll_, &QTimer::timeout, [this] { answerModal(); });
        // Polls every 20 ms for as long as the driver exists.
        modalPoll_.start(20);
        // Connected once here but started only by every(); until then the tick never fires.
        QObject::connect(&ticker_, &QTimer::timeout, [this] {
            if (tick_)
                tick_();
        });
    }

    Toolkit& toolkit() override { return *toolkit_; }

    void click(Button& button) override { QTest::mouseClick(&widgetFor(button), Qt::LeftButton); }

    void type(Control& field, std::string_view utf8) override {
        QWidget& widget = widgetFor(field);
        // Through the platform, as a click would; the offscreen platform activates at once.
        widget.window()->activateWindow();
        // Waits up to 1000 ms for activation, and only for a window that is shown; a hidden window
        // skips the wait.
        if (widget.window()->isVisible() && !QTest::qWaitForWindowActive(widget.window(), 1000))
            throw std::runtime_error("the window to type into did not become active");
        widget.setFocus(Qt::OtherFocusReason);
        // Moves the cursor to the end without selecting, so typed keys append to the existing
        // text.
        if (auto* edit = qobject_cast<QLineEdit*>(&widget))
            edit->end(false);
        QTest::keyClicks(&widget, toQString(utf8));
    }

    // selectAll then paste replaces the whole text with the clipboard, and no key events pass
    // through a digit filter; pasting an empty string clears the field.
    void paste(Control& field, std::string_view utf8) override {
        auto* edit = qobject_cast<QLineEdit*>(&widgetFor(field));
        if (edit == nullptr)
            throw std::logic_error("paste into a control that is no field");
        QApplication::clipboard()->setText(toQString(utf8));
        edit->selectAll();
        edit->paste();
    }

    void closeWindow(Window& window) override { qtWindow(window).widget().close(); }

    // The do-while makes at least one pass even for zero. Each pass handles events for up to 5 ms,
    // then waits 1 ms while time is left, so the loop can overrun atLeast by about one pass.
    void processEvents(std::chrono::milliseconds atLeast) override {
        QElapsedTimer timer;
        timer.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (timer.elapsed() < atLeast.count())
                QTest::qWait(1);
        } while (timer.elapsed() < atLeast.count());
    }

    bool waitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout) override {
        // qWaitFor handles events between checks of the condition and returns false once the
        // timeout passes.
        return QTest::qWaitFor(condition, static_cast<int>(timeout.count()));
    }

    void answerMessages(std::function<void(const ShownMessage&)> onShown) override {
        onShown_ = std::move(onShown);
    }
    std::vector<ShownMessage> shownMessages() const override { return shown_; }

    // A new tick replaces the old one and restarts the timer with the new period; an empty tick
    // stops it.
    void every(std::chrono::milliseconds period, std::function<void()> tick) override {
        tick_ = std::move(tick);
        if (tick_)
            ticker_.start(static_cast<int>(period.count()));
        else
            ticker_.stop();
    }

    Widget* focusedControl(Window& window) override {
        return qtWindow(window).controlOf(QApplication::focusWidget());
    }

    void pressKey(Window& window, std::string_view keyName) override {
        // The key goes to the focused widget, or to the window's widget when nothing has focus.
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr)
            target = &qtWindow(window).widget();
        Qt::Key key = Qt::Key_unknown;
        // Only Tab, Enter and Space are known; any other name throws.
        if (keyName == "Tab")
            key = Qt::Key_Tab;
        else if (keyName == "Enter")
            key = Qt::Key_Return;
        else if (keyName == "Space")
            key = Qt::Key_Space;
        else
            throw std::invalid_argument("no such key");
        QTest::keyClick(target, key);
    }

  private:
    void answerModal() {
        QWidget* modal = QApplication::activeModalWidget();
        // The answering_ flag keeps a poll that fires while onShown_ runs or the box closes from
        // handling the same modal a second time.
        if (modal == nullptr || !modal->isVisible() || answering_)
            return;
        answering_ = true;
        // The text stays empty for a modal that is not a QMessageBox, and such a modal is closed
        // instead of answered with Ok.
        ShownMessage message{modal->windowTitle().toStdString(), {}};
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box != nullptr)
            message.text = box->text().toStdString();
        shown_.push_back(message);
        if (onShown_)
            onShown_(message);
        if (box != nullptr)
            box->done(QMessageBox::Ok);
        else
            modal->close();
        answering_ = false;
    }

    std::unique_ptr<Toolkit> toolkit_;
    QTimer modalPoll_;
    QTimer ticker_;
    std::function<void()> tick_;
    std::function<void(const ShownMessage&)> onShown_;
    std::vector<ShownMessage> shown_;
    bool answering_ = false;
};

}  // namespace

// Measures CPU time of the calling thread only. The nanoseconds are truncated to microseconds: for
// example, tv_sec 2 and tv_nsec 1500 give 2000001 µs.
std::chrono::microseconds threadCpuTime() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return std::chrono::seconds(used.tv_sec) +
           std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::nanoseconds(used.tv_nsec));
}

std::unique_ptr<ToolkitDriver> makeToolkitDriver(int& argc, char** argv) {
    return std::make_unique<QtDriver>(argc, argv);
}

}  // namespace tarvenix::testing
