// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer on Linux: descriptors, flock for the write lock, fallocate for the
// reservation, fsync for the flush.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/filelayer.h"

namespace tarvenix {

namespace {

FileError errorFrom(int error) {
    switch (error) {
        case 0:
            return FileError::none;
        case ENOSPC:
        case EDQUOT:
            return FileError::noSpace;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileError::noPermission;
        case ENOENT:
        case ENOTDIR:
            return FileError::notFound;
        case EISDIR:
            return FileError::notRegular;
        case EOPNOTSUPP:
        case ENOSYS:
            return FileError::unsupported;
        default:
            return FileError::other;
    }
}

int descriptor(FileLayer::Handle handle) {
    return static_cast<int>(handle);
}

class PosixFileLayer final : public FileLayer {
  public:
    FileError open(const std::string& name, Access access, Handle& handle) override {
        int flags = access == Access::readOnly ? O_RDONLY : O_RDWR;
        if (access == Access::createReadWrite) {
            flags |= O_CREAT;
        }
        // O_NONBLOCK only keeps a FIFO by that name from blocking the open; for a
        // regular file it changes nothing.
        const int fd = ::open(name.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd < 0) {
            return errorFrom(errno);
        }
        struct stat info = {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return FileError::notRegular;
        }
        handle = fd;
        return FileError::none;
    }

    FileError lock(Handle handle) override {
        if (::flock(descriptor(handle), LOCK_EX | LOCK_NB) == 0) {
            return FileError::none;
        }
        return errno == EWOULDBLOCK ? FileError::lockHeld : errorFrom(errno);
    }

    FileError size(Handle handle, std::uint64_t& bytes) override {
        struct stat info = {};
        if (::fstat(descriptor(handle), &info) != 0) {
            return errorFrom(errno);
        }
        bytes = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
        return FileError::none;
    }

    FileError read(Handle handle, std::uint64_t offset, char* buffer, std::size_t count,
                   std::size_t& got) override {
        for (;;) {
            const ssize_t n =
                ::pread(descriptor(handle), buffer, count, static_cast<off_t>(offset));
            if (n >= 0) {
                got = static_cast<std::size_t>(n);
                return FileError::none;
            }
            if (errno != EINTR) {
                return errorFrom(errno);
            }
        }
    }

    // KEEP_SIZE: a kill right after the reservation must leave the old text alone, not
    // followed by the zeros that growing the file would put behind it.
    FileError reserve(Handle handle, std::uint64_t size) override {
        for (;;) {
            if (::fallocate(descriptor(handle), FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) ==
                0) {
                return FileError::none;
            }
            if (errno != EINTR) {
                return errorFrom(errno);
            }
        }
    }

    FileError write(Handle handle, std::uint64_t offset, const char* data, std::size_t count,
                    std::size_t& put) override {
        for (;;) {
            const ssize_t n = ::pwrite(descriptor(handle), data, count, static_cast<off_t>(offset));
            if (n >= 0) {
                put = static_cast<std::size_t>(n);
                return FileError::none;
            }
            if (errno != EINTR) {
                return errorFrom(errno);
            }
        }
    }

    FileError truncate(Handle handle, std::uint64_t size) override {
        for (;;) {
            if (::ftruncate(descriptor(handle), static_cast<off_t>(size)) == 0) {
                return FileError::none;
            }
            if (errno != EINTR) {
                return errorFrom(errno);
            }
        }
    }

    FileError flush(Handle handle) override {
        return ::fsync(descriptor(handle)) == 0 ? FileError::none : errorFrom(errno);
    }

    // Linux gives the descriptor up even when close reports an error, so it is never
    // retried.
    FileError close(Handle handle) override {
        return ::close(descriptor(handle)) == 0 ? FileError::none : errorFrom(errno);
    }
};

}  // namespace

FileLayer& systemFileLayer() {
    static PosixFileLayer layer;
    return layer;
}

}  // namespace tarvenix
