// SPDX-License-Identifier: GPL-3.0-or-later
// A window of one of the toolkit's own window classes, owned by one object. The class is
// registered the first time a window of it is made; the object rides along in the creation
// parameters and is attached to the window at WM_NCCREATE, before any other message; every
// message then reaches the object's one handler; and the object destroys the window when
// it goes. A dialog class gives its windows Windows' dialog manager: DefDlgProc handles
// what the handler leaves, so that the focus, Tab, Enter and Space are the system's own.
#pragma once

#include <windows.h>

namespace tarvenix::win32 {

// What a window class is registered with.
struct WindowClass {
    const wchar_t* name = nullptr;
    // DefDlgProc instead of DefWindowProc, with the extra bytes it keeps its state in.
    bool dialog = false;
    // The program's icon (resource 1), where the program carries one.
    bool programIcon = false;
    HBRUSH background = nullptr;
};

class NativeWindow {
  public:
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    HWND hwnd() const { return window_; }

  protected:
    NativeWindow() = default;
    // Destroys the window, if it still exists; its last messages still reach the handler.
    virtual ~NativeWindow();

    // Registers the class unless it is registered, and makes the window of it; false when
    // either fails. `menuOrId` is a child window's id.
    bool create(const WindowClass& windowClass, DWORD exStyle, const wchar_t* title, DWORD style,
                int x, int y, int width, int height, HWND parent, HMENU menuOrId = nullptr);
    void destroy();

    // Every message of the window. What it does not handle goes to defaultHandling().
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT defaultHandling(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    bool dialog_ = false;
};

}  // namespace tarvenix::win32
