// SPDX-License-Identifier: GPL-3.0-or-later
// The call queue's message-only window, its wake-up message and its retry timer.
#include "platform/win32/guiqueue.h"

namespace tarvenix::win32 {

namespace {

constexpr wchar_t className[] = L"TarvenixCallQueue";
constexpr UINT wakeMessage = WM_APP + 1;
constexpr UINT_PTR retryTimer = 1;
// Only a wake-up lost to a full message queue waits for it.
constexpr UINT retryMilliseconds = 100;

bool registerClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

}  // namespace

std::unique_ptr<CallQueue> CallQueue::create() {
    if (!registerClass())
        return nullptr;
    std::unique_ptr<CallQueue> queue(new CallQueue());
    queue->window_ = CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
    if (queue->window_ == nullptr)
        return nullptr;
    SetWindowLongPtrW(queue->window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(queue.get()));
    SetWindowLongPtrW(queue->window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProc));
    SetTimer(queue->window_, retryTimer, retryMilliseconds, nullptr);
    return queue;
}

// Calls still waiting are dropped with the list; wake-ups still in the message queue die
// with the window.
CallQueue::~CallQueue() {
    if (window_ != nullptr) {
        KillTimer(window_, retryTimer);
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
}

bool CallQueue::wake() {
    return PostMessageW(window_, wakeMessage, 0, 0) != FALSE;
}

LRESULT CALLBACK CallQueue::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* queue = reinterpret_cast<CallQueue*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (queue != nullptr &&
        (message == wakeMessage || (message == WM_TIMER && wParam == retryTimer))) {
        queue->runPosted();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tarvenix::win32
