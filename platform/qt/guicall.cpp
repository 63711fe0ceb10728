// SPDX-License-Identifier: GPL-3.0-or-later
// Posting calls to a target object's thread through a wake-up descriptor, and running them there.
#include "platform/qt/guicall.h"

#include <QSocketNotifier>

namespace tarvenix {

CallTarget::CallTarget(QObject* parent) : QObject(parent) {
    if (wake_.descriptor() >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(wake_.descriptor(), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, this,
                         &CallTarget::runPosted);
    }
}

// The notifier goes before the descriptor it watches.
CallTarget::~CallTarget() {
    notifier_.reset();
}

void CallTarget::post(std::function<void()> call) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // One wake-up serves every call queued before the target takes them.
        wake = calls_.empty();
        calls_.push_back(std::move(call));
    }
    if (!wake)
        return;
    if (wake_.descriptor() >= 0) {
        wake_.wake();
    } else {
        // Without a descriptor Qt's own queue carries the wake-up.
        QMetaObject::invokeMethod(this, "runPosted", Qt::QueuedConnection);
    }
}

void CallTarget::runPosted() {
    wake_.drain();
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard lock(mutex_);
        calls.swap(calls_);
    }
    for (auto& call : calls) {
        if (call)
            call();
    }
}

}  // namespace tarvenix
