// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level window, its close event and its controls.
#include "platform/qt/appwindow.h"

#include <QCloseEvent>
#include <QWindow>
#include <algorithm>
#include <new>

#include "platform/qt/controls.h"
#include "platform/qt/fonts.h"

namespace tarvenix {

AppWindow::AppWindow()
    // No resize border: this hint is honoured on Windows alone; the fixed size set in open()
    // is what X11 and Wayland window managers go by.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {}

void AppWindow::closeEvent(QCloseEvent* event) {
    if (closeHandler)
        closeHandler();
    event->accept();
}

std::unique_ptr<QtWindow> QtWindow::open(int x, int y, ScreenSize client, std::string_view title,
                                         const FontDescription& controlFont) {
    std::unique_ptr<QtWindow> window;
    try {
        window.reset(new QtWindow());
        window->widget_ = std::make_unique<AppWindow>();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    AppWindow& w = *window->widget_;
    w.setWindowTitle(toQString(title));
    w.setFont(toQFont(controlFont));
    // Minimum and maximum both at the client size, so that no window manager lets the
    // user drag the window larger or smaller: the controls' positions are fixed.
    w.setFixedSize(std::max(client.width, 1), std::max(client.height, 1));
    // move() places the outer frame's corner, setFixedSize() sets the client area. A Wayland
    // compositor places its windows itself and ignores the position; nothing relies on it.
    w.move(x, y);
    // The native window exists from here on; it is shown by show().
    w.winId();
    if (w.windowHandle() == nullptr)
        return nullptr;
    return window;
}

bool QtWindow::show() {
    widget_->showNormal();
    return widget_->isVisible();
}

// The widgets go with the window widget; their controls only point at them.
QtWindow::~QtWindow() {
    widget_.reset();
    controls_.clear();
}

template <typename T>
T& QtWindow::keep(std::unique_ptr<T> control) {
    T& kept = *control;
    controls_.push_back(std::move(control));
    return kept;
}

Control& QtWindow::addLabel(PixelRect rect, std::string_view text) {
    return keep(std::make_unique<QtLabel>(widget_.get(), rect, text));
}

Control& QtWindow::addTextField(PixelRect rect, std::string_view text, bool digitsOnly) {
    return keep(std::make_unique<QtTextField>(widget_.get(), rect, text, digitsOnly));
}

Button& QtWindow::addButton(PixelRect rect, std::string_view text) {
    return keep(std::make_unique<QtButton>(widget_.get(), rect, text));
}

Canvas& QtWindow::addCanvas(PixelRect rect) {
    return keep(std::make_unique<QtCanvas>(widget_.get(), rect));
}

void QtWindow::onClose(std::function<void()> handler) {
    widget_->closeHandler = std::move(handler);
}

ScreenSize QtWindow::clientSize() const {
    return {widget_->width(), widget_->height()};
}

Widget* QtWindow::controlOf(const QWidget* widget) const {
    for (const auto& control : controls_) {
        if (widgetOf(*control) == widget)
            return control.get();
    }
    return nullptr;
}

}  // namespace tarvenix
