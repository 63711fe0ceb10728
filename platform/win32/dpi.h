// SPDX-License-Identifier: GPL-3.0-or-later
// Device-independent pixels. The layout is computed for 96 dots per inch, as the Qt side
// computes it in device-independent pixels; on a monitor scaled to 120 or 144 DPI the
// toolkit enlarges every rectangle, the client area and the control font by DPI / 96.
// The DPI functions came with Windows 10 (1607, 1703); they are looked up at run time, so
// that an older system starts the program unscaled instead of refusing to load it.
#pragma once

#include <windows.h>

#include "platform/toolkit/toolkit.h"

namespace tarvenix::win32 {

inline constexpr UINT baseDpi = 96;

// Per-monitor DPI awareness (v2) for the process, unless its manifest already decided.
void becomeDpiAware();

// The DPI of a window's monitor, of the primary monitor, and the system DPI that
// GetSystemMetrics and GetDeviceCaps answer in; 96 for a process that is not DPI-aware.
UINT windowDpi(HWND window);
UINT primaryMonitorDpi();
UINT systemDpi();

// value x dpi / 96 and back, rounded to the nearest pixel (halves away from zero).
int toDevice(int value, UINT dpi);
int fromDevice(int value, UINT dpi);
// The rectangle's edges scaled, so that controls that touch at 96 DPI touch at any DPI.
RECT toDevice(const PixelRect& rect, UINT dpi);

// The outer rectangle of a window whose client area is `rect`, for the frame at `dpi`.
bool adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace tarvenix::win32
