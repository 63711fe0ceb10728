// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas window class, its painting and its description.
#include "platform/win32/canvas.h"

#include "platform/win32/dpi.h"

namespace tarvenix::win32 {

CanvasControl::CanvasControl(const ControlContext& context, HWND parent, PixelRect rect, RECT place,
                             int id)
    : WidgetBase(context, nullptr, rect) {
    static const WindowClass canvasClass{L"TarvenixCanvas", false, false, nullptr};
    if (create(canvasClass, exStyle, L"", WS_CHILD | WS_VISIBLE | style, place.left, place.top,
               place.right - place.left, place.bottom - place.top, parent,
               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)))) {
        handle_ = hwnd();
    }
}

void CanvasControl::paint() {
    PAINTSTRUCT paintStruct;
    HDC dc = BeginPaint(handle_, &paintStruct);
    if (dc == nullptr)
        return;
    RECT client;
    GetClientRect(handle_, &client);
    const UINT dpi = windowDpi(handle_);
    const Picture& picture = shownPicture();
    int shownWidth = 0;
    int shownHeight = 0;
    if (!picture.isNull()) {
        // A top-down 32-bit DIB of the picture's rows; the alpha byte is not looked at.
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = static_cast<LONG>(picture.stride());
        info.bmiHeader.biHeight = -static_cast<LONG>(picture.height());
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        shownWidth = toDevice(picture.width(), dpi);
        shownHeight = toDevice(picture.height(), dpi);
        if (dpi == baseDpi) {
            SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture.width()),
                              static_cast<DWORD>(picture.height()), 0, 0, 0,
                              static_cast<UINT>(picture.height()), picture.pixels(), &info,
                              DIB_RGB_COLORS);
        } else {
            // Each picture pixel a block of whole device pixels, never a blend of
            // neighbours: the one-pixel lines and dots stay sharp and the picture stays
            // the same picture.
            SetStretchBltMode(dc, COLORONCOLOR);
            StretchDIBits(dc, 0, 0, shownWidth, shownHeight, 0, 0, picture.width(),
                          picture.height(), picture.pixels(), &info, DIB_RGB_COLORS, SRCCOPY);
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

LRESULT CanvasControl::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // painting covers everything
        case WM_PAINT:
            paint();
            return 0;
        default:
            break;
    }
    return defaultHandling(message, wParam, lParam);
}

}  // namespace tarvenix::win32
