// SPDX-License-Identifier: GPL-3.0-or-later
// The wake-up descriptor and its notifier.
#include "platform/qt/guicall.h"

#include <QSocketNotifier>

namespace tarvenix {

CallTarget::CallTarget(QObject* parent) : QObject(parent) {
    if (wake_.descriptor() >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(wake_.descriptor(), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, this, &CallTarget::woken);
    }
}

// The notifier goes before the descriptor it watches.
CallTarget::~CallTarget() {
    notifier_.reset();
}

bool CallTarget::wake() {
    if (wake_.descriptor() >= 0) {
        wake_.wake();
        return true;
    }
    return QMetaObject::invokeMethod(this, "woken", Qt::QueuedConnection);
}

void CallTarget::woken() {
    // Left readable, the descriptor would wake the loop again at once, for ever.
    wake_.drain();
    runPosted();
}

}  // namespace tarvenix
