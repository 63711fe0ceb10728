// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on Windows: handles from CreateFileW. The write lock is the share mode:
// a file opened for writing shares reading only, so a second Tarvenix's open for writing
// fails while the first holds it, and it falls back to reading. The allocation size
// reserves space, FlushFileBuffers flushes.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/filelayer.h"

namespace tarvenix {

namespace {

FileError errorFrom(DWORD error) {
    switch (error) {
        case ERROR_SUCCESS:
            return FileError::none;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return FileError::lockHeld;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileError::noSpace;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return FileError::noPermission;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return FileError::notFound;
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
        case ERROR_CALL_NOT_IMPLEMENTED:
            return FileError::unsupported;
        default:
            return FileError::other;
    }
}

FileError lastError() {
    return errorFrom(GetLastError());
}

HANDLE windowsHandle(FileLayer::Handle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// File names are UTF-8 inside the program and UTF-16 for Windows.
bool toWide(const std::string& name, std::wstring& wide) {
    if (name.empty()) {
        wide.clear();
        return true;
    }
    const int size = static_cast<int>(std::min<std::size_t>(name.size(), INT32_MAX));
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    wide.assign(static_cast<std::size_t>(length), L'\0');
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), size, wide.data(),
                               length) == length;
}

// An OVERLAPPED that only carries the offset of a synchronous read or write.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

// Read and write take a DWORD; a shorter call is allowed to move less.
DWORD clampCount(std::size_t count) {
    return static_cast<DWORD>(std::min<std::size_t>(count, 0x40000000u));
}

class WindowsFileLayer final : public FileLayer {
  public:
    FileError open(const std::string& name, Access access, Handle& handle) override {
        std::wstring wide;
        if (!toWide(name, wide)) {
            return FileError::notFound;
        }
        HANDLE file = INVALID_HANDLE_VALUE;
        if (access == Access::readOnly) {
            // Sharing reading only first; while another program writes the file, that fails,
            // and reading it still works by sharing writing too.
            file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION) {
                file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            }
        } else {
            const DWORD disposition =
                access == Access::createReadWrite ? OPEN_ALWAYS : OPEN_EXISTING;
            file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                               disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        }
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // A folder by that name cannot be opened as a file at all: access is denied.
            if (error == ERROR_ACCESS_DENIED) {
                const DWORD attributes = GetFileAttributesW(wide.c_str());
                if (attributes != INVALID_FILE_ATTRIBUTES &&
                    (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                    return FileError::notRegular;
                }
            }
            return errorFrom(error);
        }
        // Devices (CON, NUL, COM1, pipes) open like files but are none.
        if (GetFileType(file) != FILE_TYPE_DISK) {
            CloseHandle(file);
            return FileError::notRegular;
        }
        handle = reinterpret_cast<Handle>(file);
        return FileError::none;
    }

    // The share mode of the open for writing is the lock: holding the handle holds it.
    FileError lock(Handle) override { return FileError::none; }

    FileError size(Handle handle, std::uint64_t& bytes) override {
        LARGE_INTEGER length{};
        if (!GetFileSizeEx(windowsHandle(handle), &length)) {
            return lastError();
        }
        bytes = length.QuadPart > 0 ? static_cast<std::uint64_t>(length.QuadPart) : 0;
        return FileError::none;
    }

    FileError read(Handle handle, std::uint64_t offset, char* buffer, std::size_t count,
                   std::size_t& got) override {
        OVERLAPPED position = at(offset);
        DWORD n = 0;
        if (!ReadFile(windowsHandle(handle), buffer, clampCount(count), &n, &position)) {
            // A read that starts at the end of the file reports it as an error.
            if (GetLastError() != ERROR_HANDLE_EOF) {
                return lastError();
            }
            n = 0;
        }
        got = n;
        return FileError::none;
    }

    // The allocation size claims the space without moving the end of the file; it must
    // never go below the current length, which would cut the file.
    FileError reserve(Handle handle, std::uint64_t size) override {
        std::uint64_t length = 0;
        if (const FileError problem = this->size(handle, length); problem != FileError::none) {
            return problem;
        }
        if (size <= length) {
            return FileError::none;
        }
        FILE_ALLOCATION_INFO allocation{};
        allocation.AllocationSize.QuadPart = static_cast<LONGLONG>(size);
        if (!SetFileInformationByHandle(windowsHandle(handle), FileAllocationInfo, &allocation,
                                        sizeof allocation)) {
            const DWORD error = GetLastError();
            return error == ERROR_INVALID_PARAMETER ? FileError::unsupported : errorFrom(error);
        }
        return FileError::none;
    }

    FileError write(Handle handle, std::uint64_t offset, const char* data, std::size_t count,
                    std::size_t& put) override {
        OVERLAPPED position = at(offset);
        DWORD n = 0;
        if (!WriteFile(windowsHandle(handle), data, clampCount(count), &n, &position)) {
            return lastError();
        }
        put = n;
        return FileError::none;
    }

    FileError truncate(Handle handle, std::uint64_t size) override {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
        if (!SetFileInformationByHandle(windowsHandle(handle), FileEndOfFileInfo, &end,
                                        sizeof end)) {
            return lastError();
        }
        return FileError::none;
    }

    FileError flush(Handle handle) override {
        return FlushFileBuffers(windowsHandle(handle)) ? FileError::none : lastError();
    }

    FileError close(Handle handle) override {
        return CloseHandle(windowsHandle(handle)) ? FileError::none : lastError();
    }
};

}  // namespace

FileLayer& systemFileLayer() {
    static WindowsFileLayer layer;
    return layer;
}

}  // namespace tarvenix
