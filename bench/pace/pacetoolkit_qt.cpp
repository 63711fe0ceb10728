// SPDX-License-Identifier: GPL-3.0-or-later
// The pace program on Qt.
#include "bench/pace/pacetoolkit.h"

#include "platform/qt/qttoolkit.h"

namespace tarvenix::pace {

std::unique_ptr<Toolkit> makePaceToolkit(int& argc, char** argv) {
    return makeQtToolkit(argc, argv);
}

}  // namespace tarvenix::pace
