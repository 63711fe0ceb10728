// SPDX-License-Identifier: GPL-3.0-or-later
// The wake-up of the posted calls on Qt. The poster wakes the GUI thread through a file
// descriptor that its event loop watches: no Qt object is created, touched or freed on two
// threads, so a thread checker sees every hand-over. Systems without such a descriptor
// (Windows) wake it through Qt's queued call instead.
#pragma once

#include <QObject>
#include <memory>

#include "platform/system/wakechannel.h"
#include "platform/toolkit/guiqueue.h"

class QSocketNotifier;

namespace tarvenix {

class CallTarget : public QObject, public GuiQueue {
    Q_OBJECT

  public:
    // Create it on the thread that is to run the calls.
    explicit CallTarget(QObject* parent = nullptr);
    ~CallTarget() override;

  protected:
    bool wake() override;

  private:
    Q_INVOKABLE void woken();

    WakeChannel wake_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace tarvenix
