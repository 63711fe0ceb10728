// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas window class, its painting and its description.
#include "platform/win32/canvas.h"

#include "platform/win32/dpi.h"

namespace tarvenix::win32 {

bool CanvasControl::registerClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &CanvasControl::windowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.lpszClassName = className;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

CanvasControl::CanvasControl(const ControlContext& context, HWND handle, PixelRect rect)
    : ControlBase(context, handle, rect) {
    name_ = "Flugbahn";
    SetWindowLongPtrW(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    InvalidateRect(handle_, nullptr, FALSE);
}

CanvasControl::~CanvasControl() {
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
}

void CanvasControl::setPicture(Picture picture) {
    if (picture.isNull())
        return;
    picture_ = std::move(picture);
    InvalidateRect(handle_, nullptr, FALSE);
}

void CanvasControl::setDescription(std::span<const std::string> lines) {
    description_.assign(lines.begin(), lines.end());
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "\r\n";
        text += lines[i];
    }
    setWindowText(handle_, text);
}

void CanvasControl::paint() {
    PAINTSTRUCT paintStruct;
    HDC dc = BeginPaint(handle_, &paintStruct);
    if (dc == nullptr)
        return;
    RECT client;
    GetClientRect(handle_, &client);
    const UINT dpi = windowDpi(handle_);
    int shownWidth = 0;
    int shownHeight = 0;
    if (!picture_.isNull()) {
        // A top-down 32-bit DIB of the picture's rows; the alpha byte is not looked at.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = static_cast<LONG>(picture_.stride());
        info.bmiHeader.biHeight = -static_cast<LONG>(picture_.height());
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        shownWidth = toDevice(picture_.width(), dpi);
        shownHeight = toDevice(picture_.height(), dpi);
        if (dpi == baseDpi) {
            SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture_.width()),
                              static_cast<DWORD>(picture_.height()), 0, 0, 0,
                              static_cast<UINT>(picture_.height()), picture_.pixels(), &info,
                              DIB_RGB_COLORS);
        } else {
            // Each picture pixel a block of whole device pixels, never a blend of
            // neighbours: the one-pixel lines and dots stay sharp and the picture stays
            // the same picture.
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchDIBits(dc, 0, 0, shownWidth, shownHeight, 0, 0, picture_.width(),
                          picture_.height(), picture_.pixels(), &info, DIB_RGB_COLORS, SRCCOPY);
        }
    }
    // What the picture leaves free shows the window's background.
    HBRUSH background = GetSysColorBrush(COLOR_BTNFACE);
    if (shownWidth < client.right) {
        RECT right{shownWidth, 0, client.right, client.bottom};
        FillRect(dc, &right, background);
    }
    if (shownHeight < client.bottom) {
        RECT below{0, shownHeight, shownWidth < client.right ? shownWidth : client.right,
                   client.bottom};
        FillRect(dc, &below, background);
    }
    EndPaint(handle_, &paintStruct);
}

LRESULT CALLBACK CanvasControl::windowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    auto* canvas = reinterpret_cast<CanvasControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // painting covers everything
        case WM_PAINT:
            if (canvas != nullptr) {
                canvas->paint();
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tarvenix::win32
