// SPDX-License-Identifier: GPL-3.0-or-later
// The tool tips of one top-level window: one tooltip control serves all its controls, each
// registered by its window handle and watched through the control's own mouse messages.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

namespace tarvenix::win32 {

class ToolTips {
  public:
    explicit ToolTips(HWND owner) : owner_(owner) {}
    ~ToolTips();
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;

    // Shows the text while the mouse rests on the control; an empty text takes the tip away.
    void set(HWND control, std::string_view utf8);
    HWND handle() const { return tips_; }

  private:
    bool create();

    HWND owner_;
    HWND tips_ = nullptr;
    std::vector<HWND> tools_;  // the controls that have a tip
};

}  // namespace tarvenix::win32
