// SPDX-License-Identifier: GPL-3.0-or-later
// The class registration, the attachment at WM_NCCREATE and the window's end.
#include "platform/win32/nativewindow.h"

namespace tarvenix::win32 {

namespace {

// A class that is already registered in this module is kept as it is, so the first registration
// under a name decides its procedure, icon and background.
bool ensureRegistered(const WindowClass& wanted, WNDPROC procedure) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    if (GetClassInfoExW(instance, wanted.name, &windowClass))
        return true;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    // DefDlgProc keeps its state in these extra window bytes, so a dialog class without them would
    // break it.
    windowClass.cbWndExtra = wanted.dialog ? DLGWINDOWEXTRA : 0;
    if (wanted.programIcon) {
        windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
        windowClass.hIconSm = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                       GetSystemMetrics(SM_CYSMICON), 0));
    }
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = wanted.background;
    windowClass.lpszClassName = wanted.name;
    // Another registration that got in first counts as success.
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

NativeWindow::~NativeWindow() {
    destroy();
}

bool NativeWindow::create(const WindowClass& windowClass, DWORD exStyle, const wchar_t* title,
                          DWORD style, int x, int y, int width, int height, HWND parent,
                          HMENU menuOrId) {
    // A second create() on a live window is refused.
    if (window_ != nullptr || !ensureRegistered(windowClass, &NativeWindow::windowProc))
        return false;
    // Set before creation, because the messages sent during CreateWindowExW already reach
    // defaultHandling().
    dialog_ = windowClass.dialog;
    CreateWindowExW(exStyle, windowClass.name, title, style, x, y, width, height, parent, menuOrId,
                    GetModuleHandleW(nullptr), this);
    // window_ is set by windowProc at WM_NCCREATE, so it is null here when the creation failed at
    // any point.
    return window_ != nullptr;
}

void NativeWindow::destroy() {
    if (window_ != nullptr)
        DestroyWindow(window_);  // WM_NCDESTROY lets go of the object
}

LRESULT NativeWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return defaultHandling(message, wParam, lParam);
}

LRESULT NativeWindow::defaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
    return dialog_ ? DefDlgProcW(window_, message, wParam, lParam)
                   : DefWindowProcW(window_, message, wParam, lParam);
}

// The object's pointer lives in GWLP_USERDATA from WM_NCCREATE until WM_NCDESTROY.
LRESULT CALLBACK NativeWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<NativeWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr && message == WM_NCCREATE) {
        self = static_cast<NativeWindow*>(
            reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (self == nullptr)  // the few messages before WM_NCCREATE
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = self->handleMessage(message, wParam, lParam);
    // The handler sees WM_NCDESTROY first; only then is the object detached, so that destroy() and
    // the destructor find no window afterwards.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        self->window_ = nullptr;
    }
    return result;
}

}  // namespace tarvenix::win32
