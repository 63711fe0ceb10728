// SPDX-License-Identifier: GPL-3.0-or-later
// Tarvenix: a calculator for archers. The program's entry point.
#include <QApplication>

#include "app/gui/startup.h"
#include "platform/qt/screen.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QSize usable = tarvenix::usableScreenSize();
    return tarvenix::runProgram(app, {{usable.width(), usable.height()}});
}
