// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader calls a control. Windows derives a field's name from the label
// before it; the program names its fields itself, and Dynamic Annotation (the
// accessibility property service of oleacc) hands that name to every screen reader.
// Where the service is missing, the controls keep the names Windows derives.
#pragma once

#include <windows.h>

#include <string_view>

struct IAccPropServices;

namespace tarvenix::win32 {

// On the GUI thread.
class AccessibleNames {
  public:
    AccessibleNames() = default;
    ~AccessibleNames();
    AccessibleNames(const AccessibleNames&) = delete;
    AccessibleNames& operator=(const AccessibleNames&) = delete;

    void set(HWND control, std::string_view utf8);
    // Before the control's window goes.
    void clear(HWND control);

  private:
    bool start();

    IAccPropServices* services_ = nullptr;
    bool tried_ = false;
    bool comStarted_ = false;
};

}  // namespace tarvenix::win32
