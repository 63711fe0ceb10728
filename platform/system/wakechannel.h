// SPDX-License-Identifier: GPL-3.0-or-later
// A wake-up that any thread can send to an event loop watching a file descriptor. Where
// the system has no such descriptor, descriptor() is -1 and the caller carries the wake-up
// by other means (the GUI toolkit's own queued call).
#pragma once

namespace tarvenix {

class WakeChannel {
  public:
    WakeChannel();
    ~WakeChannel();
    WakeChannel(const WakeChannel&) = delete;
    WakeChannel& operator=(const WakeChannel&) = delete;

    // Readable while a wake-up is pending; -1 when there is no descriptor to watch.
    int descriptor() const { return fd_; }
    // Makes the descriptor readable. Safe from any thread.
    void wake();
    // Takes every pending wake-up; called by the watching thread before it does the work.
    void drain();

  private:
    int fd_ = -1;
};

}  // namespace tarvenix
