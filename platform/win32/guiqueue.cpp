// SPDX-License-Identifier: GPL-3.0-or-later
// The call queue's message-only window, its wake-up message and its retry timer.
#include "platform/win32/guiqueue.h"

namespace tarvenix::win32 {

namespace {

constexpr UINT wakeMessage = WM_APP + 1;
constexpr UINT_PTR retryTimer = 1;
// Only a wake-up lost to a full message queue waits for it.
constexpr UINT retryMilliseconds = 100;

}  // namespace

std::unique_ptr<CallQueue> CallQueue::create() {
    static const WindowClass queueClass{L"TarvenixCallQueue", false, false, nullptr};
    std::unique_ptr<CallQueue> queue(new CallQueue());
    if (!queue->NativeWindow::create(queueClass, 0, L"", 0, 0, 0, 0, 0, HWND_MESSAGE))
        return nullptr;
    SetTimer(queue->hwnd(), retryTimer, retryMilliseconds, nullptr);
    return queue;
}

bool CallQueue::wake() {
    return PostMessageW(hwnd(), wakeMessage, 0, 0) != FALSE;
}

LRESULT CallQueue::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == wakeMessage || (message == WM_TIMER && wParam == retryTimer)) {
        runPosted();
        return 0;
    }
    return defaultHandling(message, wParam, lParam);
}

}  // namespace tarvenix::win32
