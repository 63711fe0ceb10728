// SPDX-License-Identifier: GPL-3.0-or-later
// The field's digit filter and start-of-text display; the button's click.
#include "platform/win32/controls.h"

#include <commctrl.h>
#include <imm.h>

#include "platform/win32/dpi.h"

namespace tarvenix::win32 {

namespace {

constexpr UINT_PTR digitFilterId = 1;

// Characters typed as text; control characters (Backspace, Ctrl+V, Ctrl+C, ...) are
// editing commands and pass.
bool typedText(WPARAM unit) {
    return unit >= 0x20 && unit != 0x7F;
}

bool asciiDigit(WPARAM unit) {
    return unit >= L'0' && unit <= L'9';
}

}  // namespace

PixelRect placeOf(HWND child) {
    RECT place{};
    if (child == nullptr || !GetWindowRect(child, &place))
        return {};
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&place), 2);
    // The edges scaled back, as they were scaled out (dpi.h): each edge of the layout comes
    // back whole.
    const UINT dpi = windowDpi(child);
    const int left = fromDevice(place.left, dpi);
    const int top = fromDevice(place.top, dpi);
    return {left, top, fromDevice(place.right, dpi) - left, fromDevice(place.bottom, dpi) - top};
}

TextField::TextField(const ControlContext& context, HWND handle, PixelRect rect, bool digitsOnly)
    : ControlBase(context, handle, rect), digitsOnly_(digitsOnly) {
    if (digitsOnly_) {
        SetWindowSubclass(handle_, &TextField::filterDigits, digitFilterId, 0);
        // An input method's composed text would reach the field past the filter; digits
        // need none.
        ImmAssociateContextEx(handle_, nullptr, 0);
    }
    fontChanged(windowDpi(handle_));
    // The first text too is shown from its start.
    SendMessageW(handle_, EM_SETSEL, 0, 0);
    SendMessageW(handle_, EM_SCROLLCARET, 0, 0);
}

TextField::~TextField() {
    if (digitsOnly_)
        RemoveWindowSubclass(handle_, &TextField::filterDigits, digitFilterId);
}

void TextField::setText(std::string_view utf8) {
    setWindowText(handle_, utf8);
    SendMessageW(handle_, EM_SETSEL, 0, 0);
    SendMessageW(handle_, EM_SCROLLCARET, 0, 0);
}

void TextField::fontChanged(UINT dpi) {
    // One pixel (at 96 DPI) between the border and the text on either side: the narrow
    // fields of the layout show a number of five characters whole, as on Linux, where the
    // font's own margins would cut it.
    const auto margin = static_cast<WORD>(toDevice(1, dpi));
    SendMessageW(handle_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(margin, margin));
}

LRESULT CALLBACK TextField::filterDigits(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR, DWORD_PTR) {
    // Characters outside ASCII, digits of other scripts among them, go no further; the
    // others meet ES_NUMBER, which refuses them with Windows' own hint.
    if ((message == WM_CHAR || message == WM_IME_CHAR) && typedText(wParam) &&
        !asciiDigit(wParam) && wParam > 0x7F) {
        MessageBeep(MB_OK);
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void PushButton::clicked() {
    // A copy: the handler may replace itself.
    if (auto handler = onClick_)
        handler();
}

}  // namespace tarvenix::win32
