// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 and UTF-16 through the system's own converters.
#include "platform/win32/utf16.h"

#include <limits>

namespace tarvenix::win32 {

namespace {

// The converters count in int; no text of the program comes near that.
constexpr std::size_t maxLength = static_cast<std::size_t>(std::numeric_limits<int>::max() / 4);

}  // namespace

// Asks for the size first, with a null buffer and a count of zero, then converts into a string of
// exactly that many UTF-16 units. The input length is passed explicitly rather than as -1, so no
// terminating null is counted or stored. Empty input, input longer than maxLength, and a size
// query that fails all return an empty string.
std::wstring toUtf16(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > maxLength)
        return {};
    // The cast cannot overflow because maxLength is a quarter of int's maximum.
    const int in = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring utf16(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in, utf16.data(), length);
    return utf16;
}

std::string toUtf8(std::wstring_view utf16) {
    if (utf16.empty() || utf16.size() > maxLength)
        return {};
    const int in = static_cast<int>(utf16.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), in, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), in, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// GetWindowTextLengthW leaves out the terminating null, so the buffer gets one extra unit for the
// null that GetWindowTextW writes. The resize then drops it. For example, "Abc" gives a length of
// 3, a buffer of 4 and 3 copied, so the string is resized to 3.
std::string windowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return toUtf8(text);
}

void setWindowText(HWND window, std::string_view utf8) {
    // The temporary wide string lives until the end of the full expression, so c_str() stays valid
    // for the whole call; empty or overlong input sets an empty text.
    SetWindowTextW(window, toUtf16(utf8).c_str());
}

}  // namespace tarvenix::win32
