// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one top-level window on Qt: title bar with system menu, minimise and
// maximise, no sizing border, outer corner at a given screen position, client area of a
// given size; and the controls made in it.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/toolkit/toolkit.h"

namespace tarvenix {

class AppWindow final : public QWidget {
    Q_OBJECT

  public:
    AppWindow();
    // Runs before the window hides on the user's close.
    std::function<void()> closeHandler;

  protected:
    void closeEvent(QCloseEvent* event) override;
};

class QtWindow final : public Window {
  public:
    // Opens the window, hidden until show(); nullptr when it cannot be created.
    static std::unique_ptr<QtWindow> open(int x, int y, ScreenSize client, std::string_view title,
                                          const FontDescription& controlFont);
    ~QtWindow() override;

    bool show() override;

    Control& addLabel(PixelRect rect, std::string_view text) override;
    Control& addTextField(PixelRect rect, std::string_view text, bool digitsOnly) override;
    Button& addButton(PixelRect rect, std::string_view text) override;
    Canvas& addCanvas(PixelRect rect) override;
    void onClose(std::function<void()> handler) override;
    ScreenSize clientSize() const override;

    AppWindow& widget() { return *widget_; }
    // The control made for a widget of this window; nullptr for none.
    Widget* controlOf(const QWidget* widget) const;

  private:
    QtWindow() = default;
    template <typename T>
    T& keep(std::unique_ptr<T> control);

    std::unique_ptr<AppWindow> widget_;
    std::vector<std::unique_ptr<Widget>> controls_;
};

}  // namespace tarvenix
