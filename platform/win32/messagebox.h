// SPDX-License-Identifier: GPL-3.0-or-later
// The modal message box: MessageBoxW with one OK button and no owner. It keeps the
// thread's windows from input while it is up, as an application-modal box does.
#pragma once

#include <string_view>

namespace tarvenix::win32 {

// Returns when the user has closed the box.
void showMessageBox(std::string_view title, std::string_view text);

}  // namespace tarvenix::win32
