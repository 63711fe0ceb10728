// SPDX-License-Identifier: GPL-3.0-or-later
// MessageBoxW, MB_OK | MB_TASKMODAL.
#include "platform/win32/messagebox.h"

#include <windows.h>

#include <string>

#include "platform/win32/utf16.h"

namespace tarvenix::win32 {

void showMessageBox(std::string_view title, std::string_view text) {
    const std::wstring title16 = toUtf16(title);
    const std::wstring text16 = toUtf16(text);
    // No owner; the disclaimer comes before any window of the program, so it is brought
    // to the front itself.
    MessageBoxW(nullptr, text16.c_str(), title16.c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}

}  // namespace tarvenix::win32
