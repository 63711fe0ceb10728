// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level window and its close event.
#include "platform/qt/appwindow.h"

#include <QCloseEvent>
#include <QWindow>
#include <algorithm>
#include <new>

namespace tarvenix {

AppWindow::AppWindow()
    // No resize border: this hint is honoured on Windows alone; the fixed size set in open()
    // is what X11 and Wayland window managers go by.
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {}

std::unique_ptr<AppWindow> AppWindow::open(int x, int y, int clientWidth, int clientHeight,
                                           const QString& title, const FontDescription& controlFont) {
    std::unique_ptr<AppWindow> window;
    try {
        window.reset(new AppWindow());
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    window->setWindowTitle(title);
    window->setFont(controlFont.toQFont());
    // Minimum and maximum both at the client size, so that no window manager lets the
    // user drag the window larger or smaller: the controls' positions are fixed.
    window->setFixedSize(std::max(clientWidth, 1), std::max(clientHeight, 1));
    // move() places the outer frame's corner, setFixedSize() sets the client area. A Wayland
    // compositor places its windows itself and ignores the position; nothing relies on it.
    window->move(x, y);
    window->showNormal();
    if (window->windowHandle() == nullptr || !window->isVisible())
        return nullptr;
    return window;
}

void AppWindow::closeEvent(QCloseEvent* event) {
    emit closing();
    event->accept();
}

}  // namespace tarvenix
