// SPDX-License-Identifier: GPL-3.0-or-later
// DPI awareness, DPI queries and the scaling of layout pixels to device pixels.
#include "platform/win32/dpi.h"

#include <cmath>
#include <cstdint>

namespace tarvenix::win32 {

namespace {

// Uses the module if it is already loaded and loads it otherwise, never freeing it, so the
// looked-up pointers stay usable for the whole process; the result is nullptr when the module
// cannot be loaded or lacks the export.
template <class Function>
Function lookUp(const wchar_t* module, const char* name) {
    HMODULE handle = GetModuleHandleW(module);
    if (handle == nullptr)
        handle = LoadLibraryW(module);
    if (handle == nullptr)
        return nullptr;
    // Through void*: a FARPROC is a function pointer of another type.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

// GetDpiForMonitor's MDT_EFFECTIVE_DPI, from shcore.dll (Windows 8.1).
using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
constexpr int effectiveDpi = 0;

// Each member is nullptr on a system without that export, and every caller checks before calling
// and falls back to an older API or to 96.
struct DpiFunctions {
    decltype(&::SetProcessDpiAwarenessContext) setProcessAwareness =
        lookUp<decltype(&::SetProcessDpiAwarenessContext)>(L"user32.dll",
                                                           "SetProcessDpiAwarenessContext");
    decltype(&::GetDpiForWindow) forWindow =
        lookUp<decltype(&::GetDpiForWindow)>(L"user32.dll", "GetDpiForWindow");
    decltype(&::GetDpiForSystem) forSystem =
        lookUp<decltype(&::GetDpiForSystem)>(L"user32.dll", "GetDpiForSystem");
    decltype(&::AdjustWindowRectExForDpi) adjustWindowRect =
        lookUp<decltype(&::AdjustWindowRectExForDpi)>(L"user32.dll", "AdjustWindowRectExForDpi");
    GetDpiForMonitorFunction forMonitor =
        lookUp<GetDpiForMonitorFunction>(L"shcore.dll", "GetDpiForMonitor");
};

// A function-local static, so the five lookups run once, on the first call, and later calls reuse
// them.
const DpiFunctions& functions() {
    static const DpiFunctions loaded;
    return loaded;
}

// Any answer outside 48 to 9600, a 0 for instance, counts as 96.
UINT sane(UINT dpi) {
    return dpi >= 48 && dpi <= 9600 ? dpi : baseDpi;
}

// Works in double so that value x numerator cannot overflow int; lround rounds halves away from
// zero, so toDevice(5, 144) = 7.5 gives 8 and toDevice(-5, 144) gives -8.
int scale(int value, UINT numerator, UINT denominator) {
    const double scaled = static_cast<double>(value) * numerator / denominator;
    return static_cast<int>(std::lround(scaled));
}

}  // namespace

void becomeDpiAware() {
    // Fails harmlessly (access denied) when the manifest has set the awareness already.
    if (functions().setProcessAwareness != nullptr)
        functions().setProcessAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

UINT windowDpi(HWND window) {
    if (functions().forWindow != nullptr && window != nullptr)
        return sane(functions().forWindow(window));
    return systemDpi();
}

UINT primaryMonitorDpi() {
    if (functions().forMonitor != nullptr) {
        // The primary monitor has its origin at (0, 0), and MONITOR_DEFAULTTOPRIMARY covers the
        // case where no monitor contains that point.
        HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
        UINT x = 0;
        UINT y = 0;
        // Only the vertical DPI is kept, like LOGPIXELSY elsewhere; a failed call falls through to
        // the system DPI.
        if (primary != nullptr && SUCCEEDED(functions().forMonitor(primary, effectiveDpi, &x, &y)))
            return sane(y);
    }
    return systemDpi();
}

UINT systemDpi() {
    if (functions().forSystem != nullptr)
        return sane(functions().forSystem());
    HDC screen = GetDC(nullptr);
    if (screen == nullptr)
        return baseDpi;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return sane(dpi > 0 ? static_cast<UINT>(dpi) : baseDpi);
}

int toDevice(int value, UINT dpi) {
    return scale(value, dpi, baseDpi);
}

int fromDevice(int value, UINT dpi) {
    return scale(value, baseDpi, dpi);
}

RECT toDevice(const PixelRect& rect, UINT dpi) {
    // The far edges are summed in 64 bits and then scaled, not the width: at 144 DPI, x=1 and
    // width=1 give left 2 and right round(3) = 3, which is exactly the left edge of a neighbour at
    // x=2.
    const auto right = static_cast<int>(std::int64_t{rect.x} + rect.width);
    const auto bottom = static_cast<int>(std::int64_t{rect.y} + rect.height);
    return RECT{toDevice(rect.x, dpi), toDevice(rect.y, dpi), toDevice(right, dpi),
                toDevice(bottom, dpi)};
}

bool adjustWindowRect(RECT& rect, DWORD style, DWORD exStyle, UINT dpi) {
    if (functions().adjustWindowRect != nullptr)
        return functions().adjustWindowRect(&rect, style, FALSE, exStyle, dpi) != FALSE;
    // Without the per-DPI function the frame is measured at the system DPI, whatever `dpi` says.
    return AdjustWindowRectEx(&rect, style, FALSE, exStyle) != FALSE;
}

}  // namespace tarvenix::win32
