// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level window: creation at the monitor's DPI, fixed size, close, button clicks,
// focus, and the move to a monitor of another DPI.
#include "platform/win32/appwindow.h"

#include <new>

#include "platform/win32/canvas.h"
#include "platform/win32/dpi.h"
#include "platform/win32/utf16.h"

namespace tarvenix::win32 {

namespace {

constexpr wchar_t className[] = L"TarvenixWindow";
// Caption, system menu, minimise and maximise boxes; no WS_THICKFRAME, so no sizing border.
constexpr DWORD windowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD windowExStyle = WS_EX_CONTROLPARENT;

// The controls' text follows the system's smoothing where that is ClearType. Greyscale
// smoothing need not keep a bold face apart from the regular one at this size: Liberation
// Sans Bold, Arial's stand-in where Arial is missing, comes out with stems as thin as the
// regular face's at 13 pixels. Without ClearType the text is drawn unsmoothed, as the
// regular face is drawn at this size anyway.
BYTE controlFontQuality() {
    BOOL smoothing = FALSE;
    UINT type = 0;
    if (SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0) && smoothing &&
        SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0) &&
        type == FE_FONTSMOOTHINGCLEARTYPE)
        return DEFAULT_QUALITY;
    return NONANTIALIASED_QUALITY;
}

}  // namespace

bool AppWindow::registerClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &AppWindow::windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        // The program's icon (resource 1) when the program carries one.
        windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
        windowClass.hIconSm = static_cast<HICON>(
            LoadImageW(windowClass.hInstance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = className;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

AppWindow::AppWindow(EventLoop& loop, AccessibleNames& names, ScreenSize client,
                     const FontDescription& controlFont)
    : loop_(loop), names_(names), client_(client), controlFont_(controlFont) {}

std::unique_ptr<AppWindow> AppWindow::open(EventLoop& loop, AccessibleNames& names, int x, int y,
                                           ScreenSize client, std::string_view title,
                                           const FontDescription& controlFont) {
    if (!registerClass() || !CanvasControl::registerClass())
        return nullptr;
    std::unique_ptr<AppWindow> window(new (std::nothrow)
                                          AppWindow(loop, names, client, controlFont));
    if (!window)
        return nullptr;
    // The corner in layout pixels, at the scale of the monitor it lies on: the primary.
    const UINT startDpi = primaryMonitorDpi();
    const POINT corner{toDevice(x, startDpi), toDevice(y, startDpi)};
    // Made hidden and small; sized once its monitor's DPI is known.
    window->window_ =
        CreateWindowExW(windowExStyle, className, toUtf16(title).c_str(), windowStyle, corner.x,
                        corner.y, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), window.get());
    if (window->window_ == nullptr)
        return nullptr;
    window->tips_ = std::make_unique<ToolTips>(window->window_);
    window->applyDpi(windowDpi(window->window_), corner);
    loop.addDialogWindow(window->window_);
    return window;
}

bool AppWindow::show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    return IsWindowVisible(window_) != FALSE;
}

AppWindow::~AppWindow() {
    if (window_ == nullptr)
        return;
    loop_.removeDialogWindow(window_);
    // The controls let go of their registrations while their windows still exist.
    controls_.clear();
    tips_.reset();
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
}

Control& AppWindow::addLabel(PixelRect rect, std::string_view text) {
    return add<Label>(rect, text, Label::style);
}

Control& AppWindow::addTextField(PixelRect rect, std::string_view text, bool digitsOnly) {
    return add<TextField>(rect, text, TextField::styleFor(digitsOnly), digitsOnly);
}

Button& AppWindow::addButton(PixelRect rect, std::string_view text) {
    return add<PushButton>(rect, text, PushButton::style);
}

Canvas& AppWindow::addCanvas(PixelRect rect) {
    return add<CanvasControl>(rect, {}, CanvasControl::style);
}

template <class Kind, class... Extra>
Kind& AppWindow::add(PixelRect rect, std::string_view text, DWORD style, Extra... extra) {
    const int id = nextId_++;
    // A control that cannot be made still answers, with nothing behind it.
    HWND handle = createChild(Kind::className, style, Kind::exStyle, rect, text, id);
    auto control =
        std::make_unique<Kind>(ControlContext{tips_.get(), &names_}, handle, rect, extra...);
    Kind& added = *control;
    controls_.push_back(Entry{std::move(control), &added, id});
    // The first control that takes the focus gets it, as in a dialog.
    if (handle != nullptr && (style & WS_TABSTOP) != 0 && GetFocus() == window_)
        SetFocus(handle);
    return added;
}

HWND AppWindow::createChild(const wchar_t* childClass, DWORD style, DWORD exStyle, PixelRect rect,
                            std::string_view text, int id) {
    const RECT place = toDevice(rect, dpi_);
    HWND child = CreateWindowExW(
        exStyle, childClass, toUtf16(text).c_str(), WS_CHILD | WS_VISIBLE | style, place.left,
        place.top, place.right - place.left, place.bottom - place.top, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (child != nullptr)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    return child;
}

ScreenSize AppWindow::clientSize() const {
    RECT client{};
    GetClientRect(window_, &client);
    return {fromDevice(client.right - client.left, dpi_),
            fromDevice(client.bottom - client.top, dpi_)};
}

Control* AppWindow::controlOf(HWND handle) const {
    if (handle == nullptr)
        return nullptr;
    for (const Entry& entry : controls_) {
        HWND own = entry.native->handle();
        if (own != nullptr && (own == handle || IsChild(own, handle)))
            return entry.control;
    }
    return nullptr;
}

HWND AppWindow::handleOf(const Control& control) {
    const auto* native = dynamic_cast<const NativeControl*>(&control);
    return native != nullptr ? native->handle() : nullptr;
}

SIZE AppWindow::outerSize(UINT dpi) const {
    RECT outer{0, 0, toDevice(client_.width, dpi), toDevice(client_.height, dpi)};
    adjustWindowRect(outer, windowStyle, windowExStyle, dpi);
    return SIZE{outer.right - outer.left, outer.bottom - outer.top};
}

void AppWindow::applyDpi(UINT dpi, POINT topLeft) {
    dpi_ = dpi;
    outer_ = outerSize(dpi);
    constexpr UINT placeOnly = SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(window_, nullptr, topLeft.x, topLeft.y, outer_.cx, outer_.cy, placeOnly);
    // Where the frame is not what AdjustWindowRectEx says (a window manager's), the client
    // area still gets its size.
    RECT client{};
    GetClientRect(window_, &client);
    const int missingWidth = toDevice(client_.width, dpi) - (client.right - client.left);
    const int missingHeight = toDevice(client_.height, dpi) - (client.bottom - client.top);
    if (missingWidth != 0 || missingHeight != 0) {
        outer_.cx += missingWidth;
        outer_.cy += missingHeight;
        SetWindowPos(window_, nullptr, 0, 0, outer_.cx, outer_.cy, placeOnly | SWP_NOMOVE);
    }

    FontHandle font = createFont(controlFont_, dpi, controlFontQuality());
    for (const Entry& entry : controls_) {
        HWND handle = entry.native->handle();
        if (handle == nullptr)
            continue;
        const RECT place = toDevice(entry.native->layoutRect(), dpi);
        SetWindowPos(handle, nullptr, place.left, place.top, place.right - place.left,
                     place.bottom - place.top, placeOnly);
        SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
        entry.native->fontChanged(dpi);
    }
    // The old font goes once no control uses it.
    font_.swap(font);
    InvalidateRect(window_, nullptr, TRUE);
}

void AppWindow::clicked(int id) {
    for (const Entry& entry : controls_) {
        if (entry.id != id)
            continue;
        if (auto* button = dynamic_cast<PushButton*>(entry.native.get()))
            button->clicked();
        return;
    }
}

void AppWindow::focusFirstControl() {
    HWND first = GetNextDlgTabItem(window_, nullptr, FALSE);
    if (first != nullptr)
        SetFocus(first);
}

LRESULT AppWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETMINMAXINFO:
            // The size is fixed: no drag and no maximise changes it.
            if (outer_.cx > 0 && outer_.cy > 0) {
                auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
                limits->ptMinTrackSize = POINT{outer_.cx, outer_.cy};
                limits->ptMaxTrackSize = POINT{outer_.cx, outer_.cy};
                limits->ptMaxSize = POINT{outer_.cx, outer_.cy};
                return 0;
            }
            break;
        case WM_CLOSE:
            // The program's handling first (it stops a job, ends the loop), then the window
            // hides; it is destroyed with its object.
            if (auto handler = onClose_)
                handler();
            ShowWindow(window_, SW_HIDE);
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (lParam != 0 && HIWORD(wParam) == BN_CLICKED) {
                clicked(id);
            } else if (lParam == 0 && id == IDOK) {
                // Enter, as the dialog keys report it: the focused button is pressed.
                HWND focus = GetFocus();
                for (const Entry& entry : controls_) {
                    if (entry.native->handle() == focus &&
                        dynamic_cast<PushButton*>(entry.native.get()) != nullptr) {
                        clicked(entry.id);
                    }
                }
            }
            return 0;
        }
        case WM_ACTIVATE:
            // The focus leaves with the window and comes back to the same control.
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(window_, focus))
                    lastFocus_ = focus;
            } else if (HIWORD(wParam) == 0) {
                if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(window_, lastFocus_))
                    SetFocus(lastFocus_);
                else
                    focusFirstControl();
            }
            return 0;
        case WM_SETFOCUS:
            if (lastFocus_ != nullptr && IsWindow(lastFocus_) && IsChild(window_, lastFocus_))
                SetFocus(lastFocus_);
            else
                focusFirstControl();
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            applyDpi(HIWORD(wParam), POINT{suggested->left, suggested->top});
            return 0;
        }
        default:
            break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK AppWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* self = static_cast<AppWindow*>(create->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<AppWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

}  // namespace tarvenix::win32
