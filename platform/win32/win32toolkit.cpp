// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 toolkit: each operation handed to the file that carries it out.
#include "platform/win32/win32toolkit.h"

#include <windows.h>

#include <commctrl.h>  // after windows.h, which it needs

#include "platform/win32/appwindow.h"
#include "platform/win32/dibsurface.h"
#include "platform/win32/dpi.h"
#include "platform/win32/fonts.h"
#include "platform/win32/guiqueue.h"
#include "platform/win32/messagebox.h"
#include "platform/win32/screen.h"
#include "platform/win32/toolkitimpl.h"

namespace tarvenix {

namespace win32 {

// The awareness call comes first, then the standard and Win95 control classes are registered.
Win32Toolkit::Win32Toolkit() {
    becomeDpiAware();
    // Value-initialised so that every field not set below is zero; dwSize must hold the
    // structure's size.
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
}

ScreenSize Win32Toolkit::usableScreen() {
    return usableScreenSize();
}

FontDescription Win32Toolkit::loadFont(std::string_view face, int points, bool bold) {
    // The namespace qualifier is needed because the member's own name hides the free function, and
    // an unqualified call would call this member.
    return win32::loadFont(face, points, bold);
}

std::unique_ptr<Window> Win32Toolkit::openWindow(int x, int y, ScreenSize client,
                                                 std::string_view title,
                                                 const FontDescription& controlFont) {
    // Every window opened by this toolkit is given the same loop_ and names_ members.
    return AppWindow::open(loop_, names_, x, y, client, title, controlFont);
}

void Win32Toolkit::showMessage(std::string_view title, std::string_view text) {
    showMessageBox(title, text);
}

std::unique_ptr<GuiQueue> Win32Toolkit::makeQueue() {
    // Each call creates a new queue.
    return CallQueue::create();
}

std::unique_ptr<PictureSurface> Win32Toolkit::makeSurface(int width, int height) const {
    return std::make_unique<DibSurface>(width, height);
}

}  // namespace win32

std::unique_ptr<Toolkit> makeWin32Toolkit() {
    // Constructing the toolkit performs the DPI and control setup, and callers see only the
    // Toolkit interface.
    return std::make_unique<win32::Win32Toolkit>();
}

}  // namespace tarvenix
