// SPDX-License-Identifier: GPL-3.0-or-later
// Tarvenix: a calculator for archers. The program's entry point on Windows.
#include "app/gui/startup.h"
#include "platform/win32/win32toolkit.h"

int main() {
    const auto toolkit = tarvenix::makeWin32Toolkit();
    return tarvenix::runProgram(*toolkit);
}
