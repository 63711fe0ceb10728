// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the window: static labels, edit fields (digits-only with ES_NUMBER),
// push buttons. Each keeps its rectangle at the layout's scale; the window places it at
// its monitor's DPI.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/toolkit/toolkit.h"
#include "platform/win32/accessiblenames.h"
#include "platform/win32/tooltips.h"
#include "platform/win32/utf16.h"

namespace tarvenix::win32 {

// What a control takes from its window.
struct ControlContext {
    ToolTips* tips = nullptr;
    AccessibleNames* names = nullptr;
};

// The Win32 side that every control of the window shows the window.
class NativeControl {
  public:
    virtual ~NativeControl() = default;
    virtual HWND handle() const = 0;
    // Where the control sits at the layout's scale.
    virtual PixelRect layoutRect() const = 0;
    // The window has given the control its font for a DPI.
    virtual void fontChanged(UINT /*dpi*/) {}
};

// The operations all controls share, on the control's window handle. The window destroys
// the handles (with itself); the control lets go of what it registered for them.
template <class Interface>
class ControlBase : public Interface, public NativeControl {
  public:
    ControlBase(const ControlContext& context, HWND handle, PixelRect rect)
        : context_(context), handle_(handle), rect_(rect) {}
    ~ControlBase() override {
        if (!name_.empty())
            context_.names->clear(handle_);
    }
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    std::string text() const override { return windowText(handle_); }
    void setText(std::string_view utf8) override { setWindowText(handle_, utf8); }
    bool enabled() const override { return IsWindowEnabled(handle_) != FALSE; }
    void setEnabled(bool enabled) override { EnableWindow(handle_, enabled ? TRUE : FALSE); }
    void setToolTip(std::string_view utf8) override { context_.tips->set(handle_, utf8); }
    std::string toolTip() const override { return context_.tips->text(handle_); }
    void setAccessibleName(std::string_view utf8) override {
        name_ = utf8;
        context_.names->set(handle_, utf8);
    }
    std::string accessibleName() const override { return name_; }
    PixelRect rect() const override { return rect_; }

    HWND handle() const override { return handle_; }
    PixelRect layoutRect() const override { return rect_; }

  protected:
    ControlContext context_;
    HWND handle_;
    PixelRect rect_;
    std::string name_;
};

// STATIC, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY: one line, cut where the label
// ends, "&" a plain character, mouse messages for its tool tip.
class Label final : public ControlBase<Control> {
  public:
    using ControlBase::ControlBase;
    static constexpr const wchar_t* className = L"STATIC";
    static constexpr DWORD style = SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY;
    static constexpr DWORD exStyle = 0;
};

// EDIT with a sunken border (WS_EX_CLIENTEDGE), one line scrolling sideways. A
// digits-only field takes the digits 0 to 9 alone from the keyboard: ES_NUMBER refuses the
// other characters as Windows does, and a filter in front of it the digits of other
// scripts, which ES_NUMBER may let through. Pasted text passes unfiltered, as ES_NUMBER
// lets it.
class TextField final : public ControlBase<Control> {
  public:
    TextField(const ControlContext& context, HWND handle, PixelRect rect, bool digitsOnly);
    ~TextField() override;
    static constexpr const wchar_t* className = L"EDIT";
    static constexpr DWORD exStyle = WS_EX_CLIENTEDGE;
    static constexpr DWORD styleFor(bool digitsOnly) {
        return WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL | (digitsOnly ? ES_NUMBER : 0);
    }

    // Shows the new text from its start, as the field shows its first text.
    void setText(std::string_view utf8) override;
    bool digitsOnly() const { return digitsOnly_; }
    // A new font brings Windows' margins for it; the field keeps its own.
    void fontChanged(UINT dpi) override;

  private:
    static LRESULT CALLBACK filterDigits(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    bool digitsOnly_;
};

// BUTTON, BS_PUSHBUTTON. Its clicks reach the window as WM_COMMAND / BN_CLICKED.
class PushButton final : public ControlBase<Button> {
  public:
    using ControlBase::ControlBase;
    static constexpr const wchar_t* className = L"BUTTON";
    static constexpr DWORD style = WS_TABSTOP | BS_PUSHBUTTON;
    static constexpr DWORD exStyle = 0;

    void onClick(std::function<void()> handler) override { onClick_ = std::move(handler); }
    // The button was pressed: runs the handler.
    void clicked();

  private:
    std::function<void()> onClick_;
};

}  // namespace tarvenix::win32
