// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX side of callwatch.h: the linker sends every call of pwrite, write, ftruncate,
// fsync, fdatasync and close in this program to the wrappers below (-Wl,--wrap), which
// record those made on the watched file, recognised by its device and inode, and then
// make the real call.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "callwatch.h"

// The names are the linker's: __real_x is the system's x, __wrap_x what calls of x reach.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
ssize_t __real_pwrite(int fd, const void* data, size_t count, off_t offset);
ssize_t __real_write(int fd, const void* data, size_t count);
int __real_ftruncate(int fd, off_t length);
int __real_fsync(int fd);
int __real_fdatasync(int fd);
int __real_close(int fd);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace tarvenix::testing {
namespace {

struct Watch {
    bool on = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::vector<SystemCall> calls;
};

// Constant-initialised: the wrappers may run before any dynamic initialisation.
constinit Watch watch;

// Before the call itself: after a close the descriptor no longer names the file.
void record(int fd, SystemCall call) {
    if (!watch.on) {
        return;
    }
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && info.st_dev == watch.device && info.st_ino == watch.inode) {
        watch.calls.push_back(call);
    }
}

}  // namespace

bool startWatching(const std::filesystem::path& path) {
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0) {
        return false;
    }
    watch.calls.clear();
    watch.device = info.st_dev;
    watch.inode = info.st_ino;
    watch.on = true;
    return true;
}

std::vector<SystemCall> stopWatching() {
    watch.on = false;
    return std::move(watch.calls);
}

}  // namespace tarvenix::testing

using tarvenix::testing::SystemCall;

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

ssize_t __wrap_pwrite(int fd, const void* data, size_t count, off_t offset) {
    tarvenix::testing::record(fd, SystemCall::write);
    return __real_pwrite(fd, data, count, offset);
}

ssize_t __wrap_write(int fd, const void* data, size_t count) {
    tarvenix::testing::record(fd, SystemCall::write);
    return __real_write(fd, data, count);
}

int __wrap_ftruncate(int fd, off_t length) {
    tarvenix::testing::record(fd, SystemCall::cut);
    return __real_ftruncate(fd, length);
}

int __wrap_fsync(int fd) {
    tarvenix::testing::record(fd, SystemCall::flush);
    return __real_fsync(fd);
}

int __wrap_fdatasync(int fd) {
    tarvenix::testing::record(fd, SystemCall::flush);
    return __real_fdatasync(fd);
}

int __wrap_close(int fd) {
    tarvenix::testing::record(fd, SystemCall::close);
    return __real_close(fd);
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)
