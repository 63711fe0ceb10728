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

namespace tarvenix::win32 {

class CanvasControl final : public ControlBase<Canvas> {
  public:
    static constexpr const wchar_t* className = L"TarvenixCanvas";
    static constexpr DWORD style = 0;
    static constexpr DWORD exStyle = WS_EX_CLIENTEDGE;
    static bool registerClass();

    CanvasControl(const ControlContext& context, HWND handle, PixelRect rect);
    ~CanvasControl() override;

    // A canvas shows no text of its own: its window text is the description.
    std::string text() const override { return {}; }
    void setText(std::string_view) override {}
    // Kept and told back ("Flugbahn" until then); the name a screen reader reads is the
    // window text, the result lines.
    void setAccessibleName(std::string_view utf8) override { name_ = utf8; }

    void setPicture(Picture picture) override;
    Picture picture() const override { return picture_; }
    void setDescription(std::span<const std::string> lines) override;
    std::vector<std::string> description() const override { return description_; }

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();

    Picture picture_;
    std::vector<std::string> description_;
};

}  // namespace tarvenix::win32
