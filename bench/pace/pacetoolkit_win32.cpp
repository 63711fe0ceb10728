// SPDX-License-Identifier: GPL-3.0-or-later
// The pace program on Win32.
#include "bench/pace/pacetoolkit.h"

#include "platform/win32/win32toolkit.h"

namespace tarvenix::pace {

std::unique_ptr<Toolkit> makePaceToolkit(int&, char**) {
    return makeWin32Toolkit();
}

}  // namespace tarvenix::pace
