// SPDX-License-Identifier: GPL-3.0-or-later
// A file layer for tests: passes every call on to the system's, numbering them, and gives
// one chosen call a fault: it fails, it reads or writes only part (and the call after it
// may fail, as a write does once the disk is full), or it is the last call before the
// program is killed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/filelayer.h"

namespace tarvenix::testing {

class FaultyFiles final : public FileLayer {
  public:
    enum class Call { open, lock, size, read, reserve, write, truncate, flush, close };
    enum class Fault {
        fail,               // the call does nothing and returns the chosen error
        fallShort,          // a read or write moves only half of its bytes
        fallShortThenFail,  // so, and the call after it fails
        stopAfter,          // the call is done, then the program is killed: nothing more happens
    };

    // Counting starts again at 0; the call with that number gets the fault.
    void inject(std::size_t at, Fault fault, FileError error = FileError::other) {
        restart();
        faultAt_ = at;
        fault_ = fault;
        error_ = error;
    }
    void restart() {
        calls_.clear();
        faultAt_.reset();
        killed_ = false;
    }
    // A file system on which space cannot be reserved ahead.
    void withoutReserve(bool without) { withoutReserve_ = without; }
    // Every call of one kind but close fails from now on, whatever was injected.
    void failEvery(Call call, FileError error) {
        failEvery_ = call;
        failEveryError_ = error;
    }
    void stopFailing() { failEvery_.reset(); }

    const std::vector<Call>& calls() const { return calls_; }

    FileError open(const std::string& name, Access access, Handle& handle) override {
        return pass(Call::open, [&] { return real().open(name, access, handle); });
    }
    FileError lock(Handle handle) override {
        return pass(Call::lock, [&] { return real().lock(handle); });
    }
    FileError size(Handle handle, std::uint64_t& bytes) override {
        return pass(Call::size, [&] { return real().size(handle, bytes); });
    }
    FileError read(Handle handle, std::uint64_t offset, char* buffer, std::size_t count,
                   std::size_t& got) override {
        return pass(Call::read,
                    [&] { return real().read(handle, offset, buffer, shortened(count), got); });
    }
    FileError reserve(Handle handle, std::uint64_t size) override {
        return pass(Call::reserve, [&] {
            return withoutReserve_ ? FileError::unsupported : real().reserve(handle, size);
        });
    }
    FileError write(Handle handle, std::uint64_t offset, const char* data, std::size_t count,
                    std::size_t& put) override {
        return pass(Call::write,
                    [&] { return real().write(handle, offset, data, shortened(count), put); });
    }
    FileError truncate(Handle handle, std::uint64_t size) override {
        return pass(Call::truncate, [&] { return real().truncate(handle, size); });
    }
    FileError flush(Handle handle) override {
        return pass(Call::flush, [&] { return real().flush(handle); });
    }
    // A killed program's descriptors are closed by the system, so close is passed on
    // even then; a failing close gives the handle up all the same.
    FileError close(Handle handle) override {
        if (killed_) {
            real().close(handle);
            return FileError::other;
        }
        return pass(Call::close, [&] {
            const FileError error = real().close(handle);
            return current() == Fault::fail ? error_ : error;
        });
    }

  private:
    static FileLayer& real() { return systemFileLayer(); }

    // The fault of the call being made.
    std::optional<Fault> current() const {
        if (!faultAt_ || calls_.empty()) {
            return std::nullopt;
        }
        const std::size_t index = calls_.size() - 1;
        const bool twoCalls = fault_ == Fault::fallShortThenFail;
        if (index == *faultAt_) {
            return twoCalls ? Fault::fallShort : fault_;
        }
        if (twoCalls && index == *faultAt_ + 1) {
            return Fault::fail;
        }
        return std::nullopt;
    }

    std::size_t shortened(std::size_t count) const {
        return current() == Fault::fallShort && count > 1 ? count / 2 : count;
    }

    template <class Action>
    FileError pass(Call call, Action action) {
        if (killed_) {
            return FileError::other;
        }
        calls_.push_back(call);
        if (failEvery_ == call) {
            return failEveryError_;
        }
        const std::optional<Fault> fault = current();
        if (fault == Fault::fail && call != Call::close) {
            return error_;
        }
        const FileError result = action();
        if (fault == Fault::stopAfter) {
            killed_ = true;
        }
        return result;
    }

    std::vector<Call> calls_;
    std::optional<std::size_t> faultAt_;
    Fault fault_ = Fault::fail;
    FileError error_ = FileError::other;
    bool killed_ = false;
    bool withoutReserve_ = false;
    std::optional<Call> failEvery_;
    FileError failEveryError_ = FileError::other;
};

}  // namespace tarvenix::testing
