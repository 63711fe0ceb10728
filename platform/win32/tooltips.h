// SPDX-License-Identifier: GPL-3.0-or-later
// The tool tips of one top-level window: one tooltip control serves all its controls. A
// control with a tip is two tools of it. One is the control's own window, whose mouse
// messages an enabled control gets. The other is the control's rectangle in the window: a
// disabled control gets no mouse messages, Windows hands them to the window under it, and
// its tip must show all the same (a button disabled during a job). The rectangle follows the
// control wherever it moves, as on a move to a monitor of another DPI.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace tarvenix::win32 {

class ToolTips {
  public:
    explicit ToolTips(HWND owner) : owner_(owner) {}
    ~ToolTips();
    ToolTips(const ToolTips&) = delete;
    ToolTips& operator=(const ToolTips&) = delete;

    // Shows the text while the mouse rests on the control, enabled or not; an empty text
    // takes the tip away. The control is a child of the owner with a control id of its own.
    void set(HWND control, std::string_view utf8);
    // The control's tip as the tooltip control holds it (up to 1,023 UTF-16 units, all the
    // tooltip control hands out); empty for none.
    std::string text(HWND control) const;
    HWND handle() const { return tips_; }

  private:
    bool create();
    // The rectangle tool of the control at the control's place in the owner.
    void place(HWND control) const;
    static LRESULT CALLBACK followControl(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR data);

    HWND owner_;
    HWND tips_ = nullptr;
    std::vector<HWND> tools_;  // the controls that have a tip
};

}  // namespace tarvenix::win32
