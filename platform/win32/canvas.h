// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas: a child window with a sunken border that shows the last finished picture.
// Pictures are drawn elsewhere (a drawing thread, or the GUI thread) into plain pixels; the
// canvas only copies them to the screen, enlarged without smoothing on a scaled monitor.
// Its window text, which a screen reader reads as its name, holds the result lines.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

#include "platform/toolkit/canvasbase.h"
#include "platform/win32/controls.h"
#include "platform/win32/nativewindow.h"

namespace tarvenix::win32 {

class CanvasControl final : private NativeWindow, public WidgetBase<CanvasBase> {
  public:
    static constexpr DWORD style = 0;
    static constexpr DWORD exStyle = WS_EX_CLIENTEDGE;

    // Makes its window, a child of `parent` at `place` (device pixels) with the id; a
    // canvas whose window cannot be made still answers, with nothing behind it.
    CanvasControl(const ControlContext& context, HWND parent, PixelRect rect, RECT place, int id);

    // Kept and told back; the name a screen reader reads is the window text, the result
    // lines.
    void setAccessibleName(std::string_view utf8) override { name_ = utf8; }

  protected:
    void repaint() override { InvalidateRect(handle_, nullptr, FALSE); }
    std::string_view lineBreak() const override { return "\r\n"; }
    // The window text, which a screen reader reads.
    void setDescriptionText(const std::string& utf8) override { setWindowText(handle_, utf8); }
    std::string descriptionText() const override { return windowText(handle_); }

  private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint();
};

}  // namespace tarvenix::win32
