// SPDX-License-Identifier: GPL-3.0-or-later
// The notice that a save did not reach "Tarvenix.ini": a save that silently does not
// happen would let the user believe the values are kept.
#pragma once

#include <string>

#include "platform/filelayer.h"
#include "platform/toolkit/toolkit.h"

namespace tarvenix {

// One or two plain German sentences naming the file and, where it is known, the reason.
std::string saveFailureText(FileError error);

// Shows that text in a modal box titled "Hinweis" and returns when it is closed; shows
// nothing for a save that succeeded.
void reportFailedSave(Toolkit& toolkit, FileError error);

}  // namespace tarvenix
