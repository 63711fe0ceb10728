// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one top-level window: caption with system menu, minimise and maximise
// boxes, no sizing border, its outer corner at a given point and its client area of a
// given size at the layout's scale. The toolkit scales every rectangle, the client area
// and the control font by the monitor's DPI / 96, and again when the window moves to a
// monitor of another DPI.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/toolkit/toolkit.h"
#include "platform/win32/accessiblenames.h"
#include "platform/win32/controls.h"
#include "platform/win32/eventloop.h"
#include "platform/win32/fonts.h"
#include "platform/win32/tooltips.h"

namespace tarvenix::win32 {

class AppWindow final : public Window {
  public:
    // Opens the window, hidden until show(); nullptr when it cannot be made. The window
    // lets the event loop give its controls the dialog keys.
    static std::unique_ptr<AppWindow> open(EventLoop& loop, AccessibleNames& names, int x, int y,
                                           ScreenSize client, std::string_view title,
                                           const FontDescription& controlFont);
    ~AppWindow() override;
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    bool show() override;
    Control& addLabel(PixelRect rect, std::string_view text) override;
    Control& addTextField(PixelRect rect, std::string_view text, bool digitsOnly) override;
    Button& addButton(PixelRect rect, std::string_view text) override;
    Canvas& addCanvas(PixelRect rect) override;
    void onClose(std::function<void()> handler) override { onClose_ = std::move(handler); }
    ScreenSize clientSize() const override;

    HWND handle() const { return window_; }
    UINT dpi() const { return dpi_; }
    // The control whose window handle this is (or a child of it); nullptr for none.
    Control* controlOf(HWND handle) const;
    // The window handle of one of the window's controls; nullptr for another.
    static HWND handleOf(const Control& control);

  private:
    struct Entry {
        std::unique_ptr<NativeControl> native;
        Control* control;  // the same object
        int id;
    };

    AppWindow(EventLoop& loop, AccessibleNames& names, ScreenSize client,
              const FontDescription& controlFont);
    static bool registerClass();
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    // The control's window at the rectangle, scaled, in the control font; nullptr when it
    // cannot be made.
    HWND createChild(const wchar_t* className, DWORD style, DWORD exStyle, PixelRect rect,
                     std::string_view text, int id);
    template <class Kind, class... Extra>
    Kind& add(PixelRect rect, std::string_view text, DWORD style, Extra... extra);

    // The outer size for the client area at the DPI.
    SIZE outerSize(UINT dpi) const;
    // Places the window, its controls and their font for a DPI.
    void applyDpi(UINT dpi, POINT topLeft);
    void clicked(int id);
    void focusFirstControl();

    EventLoop& loop_;
    AccessibleNames& names_;
    ScreenSize client_;  // at the layout's scale
    FontDescription controlFont_;
    HWND window_ = nullptr;
    UINT dpi_ = 96;
    SIZE outer_{};  // the outer size, kept fixed
    FontHandle font_;
    std::unique_ptr<ToolTips> tips_;
    std::vector<Entry> controls_;
    std::function<void()> onClose_;
    HWND lastFocus_ = nullptr;  // restored when the window is activated again
    int nextId_ = 100;          // clear of IDOK and IDCANCEL, which the dialog keys send
};

}  // namespace tarvenix::win32
