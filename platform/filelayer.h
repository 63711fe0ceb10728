// SPDX-License-Identifier: GPL-3.0-or-later
// The few calls the settings file makes on the file system, behind one small interface:
// each system has one file with its side (filelayer_posix.cpp, filelayer_windows.cpp), and
// tests put a layer in between that makes any call fail, fall short or be the last one
// before a kill.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvenix {

// Why a call failed, as far as anyone who has to tell the user cares.
enum class FileError {
    none,
    lockHeld,      // another program holds the write lock (another Tarvenix window)
    noSpace,       // the file system or the user's quota is full
    noPermission,  // the file, its folder or the file system allows no writing
    notFound,      // the file or its folder does not exist
    notRegular,    // the name is taken by a folder or a device
    unsupported,   // the file system cannot do this call (reserve only)
    other,
};

class FileLayer {
  public:
    // A file descriptor on POSIX; wide enough for a Windows HANDLE.
    using Handle = std::intptr_t;
    static constexpr Handle noHandle = -1;

    enum class Access {
        readWrite,        // an existing file, for reading and writing
        readOnly,         // an existing file, for reading
        createReadWrite,  // for reading and writing, created when missing; never cut here
    };

    virtual ~FileLayer() = default;

    // Opens a regular file by name, a symbolic link leading to it; fills `handle` only
    // on success.
    virtual FileError open(const std::string& name, Access access, Handle& handle) = 0;
    // The exclusive write lock, without waiting: lockHeld while someone else has it.
    // Closing the handle releases it. Where the lock is the sharing of an open for
    // writing (Windows), that open already reports lockHeld and this never fails.
    virtual FileError lock(Handle handle) = 0;
    virtual FileError size(Handle handle, std::uint64_t& bytes) = 0;
    // Reads up to `count` bytes at `offset`; `got` is 0 at the end of the file.
    virtual FileError read(Handle handle, std::uint64_t offset, char* buffer, std::size_t count,
                           std::size_t& got) = 0;
    // Makes sure writes up to `size` bytes cannot run out of space, without changing the
    // file's length or content; unsupported where the file system cannot promise it.
    virtual FileError reserve(Handle handle, std::uint64_t size) = 0;
    // Writes up to `count` bytes at `offset`; `put` may come back smaller than `count`.
    virtual FileError write(Handle handle, std::uint64_t offset, const char* data,
                            std::size_t count, std::size_t& put) = 0;
    // Sets the file's length, cutting or extending it.
    virtual FileError truncate(Handle handle, std::uint64_t size) = 0;
    // Returns once everything written is on the storage device.
    virtual FileError flush(Handle handle) = 0;
    // Always gives the handle up, whatever it returns.
    virtual FileError close(Handle handle) = 0;
};

// The running system's file layer.
FileLayer& systemFileLayer();

}  // namespace tarvenix
