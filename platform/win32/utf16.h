// SPDX-License-Identifier: GPL-3.0-or-later
// Texts cross the Win32 boundary as UTF-16 and live inside the program as UTF-8. Invalid
// sequences on either side become U+FFFD rather than vanishing.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tarvenix::win32 {

std::wstring toUtf16(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

// A window's text, and a new one for it.
std::string windowText(HWND window);
void setWindowText(HWND window, std::string_view utf8);

}  // namespace tarvenix::win32
