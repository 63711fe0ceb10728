// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows side of callwatch.h. Calls into kernel32 go through its import table: the
// code calls through the pointer __imp_WriteFile, not a function WriteFile. So the
// pointers are what the linker wraps (-Wl,--wrap=__imp_WriteFile and so on): every
// reference in this program then reads the pointer defined below, which leads to a
// wrapper that records the call when it is made on the watched file (recognised by its
// volume and file index) and calls on through the real pointer, __real___imp_....
#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "callwatch.h"

// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
extern BOOL(WINAPI* __real___imp_WriteFile)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
extern BOOL(WINAPI* __real___imp_SetFileInformationByHandle)(HANDLE, FILE_INFO_BY_HANDLE_CLASS,
                                                             LPVOID, DWORD);
extern BOOL(WINAPI* __real___imp_SetEndOfFile)(HANDLE);
extern BOOL(WINAPI* __real___imp_FlushFileBuffers)(HANDLE);
extern BOOL(WINAPI* __real___imp_CloseHandle)(HANDLE);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace tarvenix::testing {
namespace {

struct Watch {
    bool on = false;
    DWORD volume = 0;
    std::uint64_t index = 0;
    std::vector<SystemCall> calls;
};

// Constant-initialised: the wrappers run from the C runtime's start-up on.
constinit Watch watch;

bool identify(HANDLE handle, DWORD& volume, std::uint64_t& index) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) {
        return false;
    }
    volume = info.dwVolumeSerialNumber;
    index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    return true;
}

// Before the call itself: after a close the handle no longer names the file.
void record(HANDLE handle, SystemCall call) {
    if (!watch.on) {
        return;
    }
    DWORD volume = 0;
    std::uint64_t index = 0;
    if (identify(handle, volume, index) && volume == watch.volume && index == watch.index) {
        watch.calls.push_back(call);
    }
}

BOOL WINAPI writeFile(HANDLE file, LPCVOID data, DWORD count, LPDWORD written,
                      LPOVERLAPPED overlapped) {
    record(file, SystemCall::write);
    return __real___imp_WriteFile(file, data, count, written, overlapped);
}

// The same call sets the end of the file and its allocation size; only the first cuts.
BOOL WINAPI setFileInformationByHandle(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind,
                                       LPVOID information, DWORD size) {
    if (kind == FileEndOfFileInfo) {
        record(file, SystemCall::cut);
    }
    return __real___imp_SetFileInformationByHandle(file, kind, information, size);
}

BOOL WINAPI setEndOfFile(HANDLE file) {
    record(file, SystemCall::cut);
    return __real___imp_SetEndOfFile(file);
}

BOOL WINAPI flushFileBuffers(HANDLE file) {
    record(file, SystemCall::flush);
    return __real___imp_FlushFileBuffers(file);
}

BOOL WINAPI closeHandle(HANDLE handle) {
    record(handle, SystemCall::close);
    return __real___imp_CloseHandle(handle);
}

}  // namespace

bool startWatching(const std::filesystem::path& path) {
    const HANDLE file =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD volume = 0;
    std::uint64_t index = 0;
    const bool known = identify(file, volume, index);
    CloseHandle(file);  // before the watch starts: this handle is the test's own
    if (!known) {
        return false;
    }
    watch.calls.clear();
    watch.volume = volume;
    watch.index = index;
    watch.on = true;
    return true;
}

std::vector<SystemCall> stopWatching() {
    watch.on = false;
    return std::move(watch.calls);
}

}  // namespace tarvenix::testing

// The import table entries every reference in this program now reads.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
BOOL(WINAPI* __wrap___imp_WriteFile)
(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) = tarvenix::testing::writeFile;
BOOL(WINAPI* __wrap___imp_SetFileInformationByHandle)
(HANDLE, FILE_INFO_BY_HANDLE_CLASS, LPVOID, DWORD) = tarvenix::testing::setFileInformationByHandle;
BOOL(WINAPI* __wrap___imp_SetEndOfFile)(HANDLE) = tarvenix::testing::setEndOfFile;
BOOL(WINAPI* __wrap___imp_FlushFileBuffers)(HANDLE) = tarvenix::testing::flushFileBuffers;
BOOL(WINAPI* __wrap___imp_CloseHandle)(HANDLE) = tarvenix::testing::closeHandle;
}
// NOLINTEND(bugprone-reserved-identifier)
