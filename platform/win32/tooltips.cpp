// SPDX-License-Identifier: GPL-3.0-or-later
// TOOLTIPS_CLASS with TTF_IDISHWND | TTF_SUBCLASS tools.
#include "platform/win32/tooltips.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/win32/utf16.h"

namespace tarvenix::win32 {

namespace {

// The common controls' version 5 rejects the larger structure of version 6; the fields
// of version 2 are all the tips use.
TOOLINFOW toolFor(HWND owner, HWND control) {
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = owner;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    return tool;
}

}  // namespace

// The tooltip control is owned by the window and goes with it; removing it first keeps
// its subclass hooks off controls that outlive it for a moment.
ToolTips::~ToolTips() {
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
    if (!create())
        return;
    std::wstring text = toUtf16(utf8);
    TOOLINFOW tool = toolFor(owner_, control);
    const auto known = std::find(tools_.begin(), tools_.end(), control);
    if (text.empty()) {
        if (known != tools_.end()) {
            SendMessageW(tips_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
            tools_.erase(known);
        }
        return;
    }
    tool.lpszText = text.data();  // the tooltip control keeps a copy
    if (known != tools_.end()) {
        SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    } else if (SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool))) {
        tools_.push_back(control);
    }
}

}  // namespace tarvenix::win32
