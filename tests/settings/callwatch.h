// SPDX-License-Identifier: GPL-3.0-or-later
// The system calls made on one file, as the system itself receives them. The test
// program that uses this is linked with the calls wrapped (CMakeLists.txt), one source
// per system: whatever the file layer above does, the wrappers see what reaches the
// kernel. No other test program is linked with these wrappers.
#pragma once

#include <filesystem>
#include <vector>

namespace tarvenix::testing {

enum class SystemCall {
    write,  // bytes written into the file
    cut,    // the file's length set
    flush,  // the file's data sent to the storage device
    close,  // the handle given up
};

// Records from now on every watched call made on the file that `path` names (on that
// file itself, under any name or handle); false when the file cannot be identified.
bool startWatching(const std::filesystem::path& path);

// Stops recording; the calls recorded since startWatching, in their order.
std::vector<SystemCall> stopWatching();

}  // namespace tarvenix::testing
