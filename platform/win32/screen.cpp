// SPDX-License-Identifier: GPL-3.0-or-later
// Usable screen size from GetSystemMetrics.
#include "platform/win32/screen.h"

#include <windows.h>

#include "platform/win32/dpi.h"

namespace tarvenix::win32 {

ScreenSize usableScreenSize() {
    const int width = GetSystemMetrics(SM_CXFULLSCREEN) - 2 * GetSystemMetrics(SM_CXFRAME);
    const int height = GetSystemMetrics(SM_CYFULLSCREEN) - 2 * GetSystemMetrics(SM_CYFRAME);
    if (width <= 0 || height <= 0)
        return {0, 0};
    // Down, so that the scaled layout never needs more than the screen has.
    const UINT dpi = primaryMonitorDpi();
    return {static_cast<int>(static_cast<long long>(width) * baseDpi / dpi),
            static_cast<int>(static_cast<long long>(height) * baseDpi / dpi)};
}

}  // namespace tarvenix::win32
