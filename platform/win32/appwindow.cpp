// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level window: creation at the monitor's DPI, fixed size, close, button clicks,
// the default button, and the move to a monitor of another DPI.
#include "platform/win32/appwindow.h"

#include <new>
#include <type_traits>

#include "platform/win32/canvas.h"
#include "platform/win32/dpi.h"
#include "platform/win32/utf16.h"

namespace tarvenix::win32 {

namespace {

// Its focus, Tab, Enter and Space are the dialog manager's.
const WindowClass windowClass{L"TarvenixWindow", true, true,
                              reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)};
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

AppWindow::AppWindow(EventLoop& loop, AccessibleNames& names, ScreenSize client,
                     const FontDescription& controlFont)
    : loop_(loop), names_(names), client_(client), controlFont_(controlFont) {}

std::unique_ptr<AppWindow> AppWindow::open(EventLoop& loop, AccessibleNames& names, int x, int y,
                                           ScreenSize client, std::string_view title,
                                           const FontDescription& controlFont) {
    std::unique_ptr<AppWindow> window(new (std::nothrow)
                                          AppWindow(loop, names, client, controlFont));
    if (!window)
        return nullptr;
    // The corner in layout pixels, at the scale of the monitor it lies on: the primary.
    const UINT startDpi = primaryMonitorDpi();
    const POINT corner{toDevice(x, startDpi), toDevice(y, startDpi)};
    // Made hidden and small; sized once its monitor's DPI is known.
    if (!window->create(windowClass, windowExStyle, toUtf16(title).c_str(), windowStyle, corner.x,
                        corner.y, 1, 1, nullptr))
        return nullptr;
    HWND handle = window->hwnd();
    window->tips_ = std::make_unique<ToolTips>(handle);
    window->applyDpi(windowDpi(handle), corner);
    loop.addDialogWindow(handle);
    return window;
}

bool AppWindow::show() {
    ShowWindow(hwnd(), SW_SHOWNORMAL);
    UpdateWindow(hwnd());
    return IsWindowVisible(hwnd()) != FALSE;
}

AppWindow::~AppWindow() {
    if (hwnd() == nullptr)
        return;
    loop_.removeDialogWindow(hwnd());
    // The controls let go of their registrations while their windows still exist.
    buttons_.clear();
    controls_.clear();
    tips_.reset();
    destroy();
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
    const int id = nextId_++;
    // A window of its own class, made by the canvas itself.
    auto canvas = std::make_unique<CanvasControl>(ControlContext{tips_.get(), &names_}, hwnd(),
                                                  rect, toDevice(rect, dpi_), id);
    CanvasControl& added = *canvas;
    keep(std::move(canvas), added);
    return added;
}

template <class Kind, class... Extra>
Kind& AppWindow::add(PixelRect rect, std::string_view text, DWORD style, Extra... extra) {
    const int id = nextId_++;
    // A control that cannot be made still answers, with nothing behind it.
    HWND handle = createChild(Kind::className, style, Kind::exStyle, rect, text, id);
    auto control =
        std::make_unique<Kind>(ControlContext{tips_.get(), &names_}, handle, rect, extra...);
    Kind& added = *control;
    if constexpr (std::is_same_v<Kind, PushButton>) {
        if (handle != nullptr)
            buttons_[handle] = &added;
    }
    keep(std::move(control), added);
    return added;
}

void AppWindow::keep(std::unique_ptr<NativeControl> native, Widget& control) {
    HWND handle = native->handle();
    controls_.push_back(Entry{std::move(native), &control});
    // Made in a window that has the focus itself (it had no control to give it to): the
    // first control that takes the focus gets it, as in a dialog that opens.
    if (handle != nullptr && (GetWindowLongW(handle, GWL_STYLE) & WS_TABSTOP) != 0 &&
        GetFocus() == hwnd())
        SetFocus(handle);
}

HWND AppWindow::createChild(const wchar_t* childClass, DWORD style, DWORD exStyle, PixelRect rect,
                            std::string_view text, int id) {
    const RECT place = toDevice(rect, dpi_);
    HWND child = CreateWindowExW(
        exStyle, childClass, toUtf16(text).c_str(), WS_CHILD | WS_VISIBLE | style, place.left,
        place.top, place.right - place.left, place.bottom - place.top, hwnd(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (child != nullptr)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    return child;
}

ScreenSize AppWindow::clientSize() const {
    RECT client{};
    GetClientRect(hwnd(), &client);
    return {fromDevice(client.right - client.left, dpi_),
            fromDevice(client.bottom - client.top, dpi_)};
}

Widget* AppWindow::controlOf(HWND handle) const {
    if (handle == nullptr)
        return nullptr;
    for (const Entry& entry : controls_) {
        HWND own = entry.native->handle();
        if (own != nullptr && (own == handle || IsChild(own, handle)))
            return entry.control;
    }
    return nullptr;
}

HWND AppWindow::handleOf(const Widget& control) {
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
    SetWindowPos(hwnd(), nullptr, topLeft.x, topLeft.y, outer_.cx, outer_.cy, placeOnly);
    // Where the frame is not what AdjustWindowRectEx says (a window manager's), the client
    // area still gets its size.
    RECT client{};
    GetClientRect(hwnd(), &client);
    const int missingWidth = toDevice(client_.width, dpi) - (client.right - client.left);
    const int missingHeight = toDevice(client_.height, dpi) - (client.bottom - client.top);
    if (missingWidth != 0 || missingHeight != 0) {
        outer_.cx += missingWidth;
        outer_.cy += missingHeight;
        SetWindowPos(hwnd(), nullptr, 0, 0, outer_.cx, outer_.cy, placeOnly | SWP_NOMOVE);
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
    InvalidateRect(hwnd(), nullptr, TRUE);
}

LRESULT AppWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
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
            ShowWindow(hwnd(), SW_HIDE);
            return 0;
        case WM_COMMAND: {
            // Enter and Escape with no button to press come as IDOK and IDCANCEL from no
            // control, and press nothing.
            HWND control = reinterpret_cast<HWND>(lParam);
            const auto button = buttons_.find(control);
            if (control == nullptr || button == buttons_.end())
                return 0;
            switch (HIWORD(wParam)) {
                case BN_CLICKED:
                case BN_DOUBLECLICKED:  // the second press of a quick pair
                    button->second->clicked();
                    break;
                case BN_SETFOCUS:
                    // The button with the focus is the default button, however the focus
                    // came to it (Tab, a click, a job moving it on), so that Enter presses it
                    // as Space does.
                    SendMessageW(hwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
                    break;
                default:
                    break;
            }
            return 0;
        }
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            applyDpi(HIWORD(wParam), POINT{suggested->left, suggested->top});
            return 0;
        }
        default:
            break;
    }
    return defaultHandling(message, wParam, lParam);
}

}  // namespace tarvenix::win32
