// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit layer on Qt 6 Widgets: the application, screen, fonts, window, message box,
// posted calls, drawing surfaces and the event loop.
#include "platform/qt/qttoolkit.h"

#include <QApplication>

#include "platform/qt/appwindow.h"
#include "platform/qt/controls.h"
#include "platform/qt/fonts.h"
#include "platform/qt/guicall.h"
#include "platform/qt/imagesurface.h"
#include "platform/qt/screen.h"

namespace tarvenix {

namespace {

class QtToolkit final : public Toolkit {
  public:
    QtToolkit(int& argc, char** argv) : app_(argc, argv), startFont_(qtSystemFont()) {
        // The window's close ends the loop, not the last window closing (the disclaimer).
        QApplication::setQuitOnLastWindowClosed(false);
    }

    ScreenSize usableScreen() override {
        const QSize usable = usableScreenSize();
        return {usable.width(), usable.height()};
    }
    FontDescription loadFont(std::string_view face, int points, bool bold) override {
        return loadQtFont(face, points, bold);
    }

    std::unique_ptr<Window> openWindow(int x, int y, ScreenSize client, std::string_view title,
                                       const FontDescription& controlFont) override {
        return QtWindow::open(x, y, client, title, controlFont);
    }
    void showMessage(std::string_view title, std::string_view text) override {
        showQtMessage(title, text);
    }
    std::unique_ptr<GuiQueue> makeQueue() override { return std::make_unique<CallTarget>(); }
    std::unique_ptr<PictureSurface> makeSurface(int width, int height) const override {
        return std::make_unique<QImageSurface>(width, height, startFont_);
    }
    void run() override { QApplication::exec(); }
    void quit() override { QApplication::exit(0); }

  private:
    QApplication app_;
    // Qt's general font, which a drawing starts with; read once here, on the GUI thread,
    // for the surfaces that other threads make.
    const FontDescription startFont_;
};

}  // namespace

std::unique_ptr<Toolkit> makeQtToolkit(int& argc, char** argv) {
    return std::make_unique<QtToolkit>(argc, argv);
}

}  // namespace tarvenix
