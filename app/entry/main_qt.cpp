// SPDX-License-Identifier: GPL-3.0-or-later
// Tarvenix: a calculator for archers. The program's entry point on Qt.
#include "app/gui/startup.h"
#include "platform/qt/qttoolkit.h"

int main(int argc, char** argv) {
    const auto toolkit = tarvenix::makeQtToolkit(argc, argv);
    return tarvenix::runProgram(*toolkit);
}
