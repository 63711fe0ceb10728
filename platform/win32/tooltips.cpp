// SPDX-License-Identifier: GPL-3.0-or-later
// TOOLTIPS_CLASS with two TTF_SUBCLASS tools per control: the control's window
// (TTF_IDISHWND) and its rectangle in the owner.
#include "platform/win32/tooltips.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

#include "platform/win32/utf16.h"

namespace tarvenix::win32 {

namespace {

constexpr UINT_PTR followId = 1;

// The common controls' version 5 rejects the larger structure of version 6; the fields
// of version 2 are all the tips use.
TOOLINFOW toolInfo() {
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    return tool;
}

// The tool that an enabled control's own mouse messages reach.
TOOLINFOW windowTool(HWND owner, HWND control) {
    TOOLINFOW tool = toolInfo();
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

// The tool over the control's rectangle, which the owner's mouse messages reach while the
// control is disabled. Its id is the control's id, never a window handle, so that it cannot
// be taken for the window tool.
TOOLINFOW areaTool(HWND owner, HWND control) {
    TOOLINFOW tool = toolInfo();
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = static_cast<UINT_PTR>(GetDlgCtrlID(control));
    return tool;
}

// The control's rectangle in the owner's client area.
RECT placeIn(HWND owner, HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, owner, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

}  // namespace

// The tooltip control is owned by the window and goes with it; removing it first keeps
// its subclass hooks off controls that outlive it for a moment.
ToolTips::~ToolTips() {
    for (HWND control : tools_) {
        if (IsWindow(control))
            RemoveWindowSubclass(control, &ToolTips::followControl, followId);
    }
    if (tips_ != nullptr && IsWindow(tips_))
        DestroyWindow(tips_);
}

bool ToolTips::create() {
    if (tips_ != nullptr)
        return true;
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (tips_ == nullptr)
        return false;
    // Lines break where the text breaks them, nowhere else.
    SendMessageW(tips_, TTM_SETMAXTIPWIDTH, 0, SHRT_MAX);
    return true;
}

void ToolTips::set(HWND control, std::string_view utf8) {
    if (control == nullptr || !create())
        return;
    std::wstring text = toUtf16(utf8);
    TOOLINFOW ownTool = windowTool(owner_, control);
    TOOLINFOW area = areaTool(owner_, control);
    const auto known = std::find(tools_.begin(), tools_.end(), control);
    if (text.empty()) {
        if (known != tools_.end()) {
            SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ownTool));
            SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&area));
            RemoveWindowSubclass(control, &ToolTips::followControl, followId);
            tools_.erase(known);
        }
        return;
    }
    // The tooltip control keeps a copy.
    ownTool.lpszText = text.data();
    area.lpszText = text.data();
    if (known != tools_.end()) {
        SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ownTool));
        SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&area));
        return;
    }
    area.rect = placeIn(owner_, control);
    if (!SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ownTool)))
        return;
    if (!SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&area))) {
        SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ownTool));
        return;
    }
    SetWindowSubclass(control, &ToolTips::followControl, followId,
                      reinterpret_cast<DWORD_PTR>(this));
    tools_.push_back(control);
}

std::string ToolTips::text(HWND control) const {
    if (tips_ == nullptr || control == nullptr)
        return {};
    // Version 6 takes the buffer's size; earlier ones copy at most INFOTIPSIZE units.
    std::array<wchar_t, INFOTIPSIZE> buffer{};
    TOOLINFOW tool = windowTool(owner_, control);
    tool.lpszText = buffer.data();
    SendMessageW(tips_, TTM_GETTEXTW, buffer.size(), reinterpret_cast<LPARAM>(&tool));
    buffer.back() = L'\0';
    return toUtf8(buffer.data());
}

void ToolTips::place(HWND control) const {
    TOOLINFOW area = areaTool(owner_, control);
    area.rect = placeIn(owner_, control);
    SendMessageW(tips_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&area));
}

LRESULT CALLBACK ToolTips::followControl(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data) {
    if (message == WM_WINDOWPOSCHANGED) {
        const auto* change = reinterpret_cast<const WINDOWPOS*>(lParam);
        if ((change->flags & SWP_NOMOVE) == 0 || (change->flags & SWP_NOSIZE) == 0)
            reinterpret_cast<const ToolTips*>(data)->place(window);
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, &ToolTips::followControl, id);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace tarvenix::win32
