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

#include "platform/win32/controls.h"
#include "platform/win32/nativewindow.h"

namespace tarvenix::win32 {

class CanvasControl final : private NativeWindow, public ControlBase<Canvas> {
  public:
    static constexpr DWORD style = 0;
    static constexpr DWORD exStyle = WS_EX_CLIENTEDGE;

    // Makes its window, a child of `parent` at `place` (device pixels) with the id; a
    // canvas whose window cannot be made still answers, with nothing behind it.
    CanvasControl(const ControlContext& context, HWND parent, PixelRect rect, RECT place, int id);

    // A canvas shows no text of its own: its window text is the description.
    std::string text() const override { return {}; }
    void setText(std::string_view) override {}
    // Kept and told back ("Flugbahn" until then); the name a screen reader reads is the
    // window text, the result lines.
    void setAccessibleName(std::string_view utf8) override { name_ = utf8; }

    void setPicture(Picture picture) override;
    Picture picture() const override { return picture_; }
    void setDescription(std::span<const std::string> lines) override;
    // The lines of the window text, which a screen reader reads.
    std::vector<std::string> description() const override;

  private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void paint();

    Picture picture_;
};

}  // namespace tarvenix::win32
