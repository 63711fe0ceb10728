// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests' driver on Win32. Clicks are BM_CLICK (the button's own mouse press
// and release); typing posts WM_CHAR per UTF-16 unit to the focused field through the
// message loop, so that the digit filter sees what a keyboard sends; pasting goes through
// the clipboard and WM_PASTE. Message boxes are found by a thread timer, which fires inside
// a box's modal loop as well, read, and closed with IDOK.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/win32/appwindow.h"
#include "platform/win32/toolkitimpl.h"
#include "platform/win32/utf16.h"
#include "tests/window/toolkitdriver.h"

namespace tarvenix::testing {

namespace {

using win32::AppWindow;
using Clock = std::chrono::steady_clock;

// The message text of a message box is the static control with this id.
constexpr int messageTextId = 0xFFFF;
constexpr UINT boxPollMilliseconds = 20;

HWND handleFor(const Control& control) {
    HWND handle = AppWindow::handleOf(control);
    if (handle == nullptr)
        throw std::logic_error("a control that no Win32 window made");
    return handle;
}

AppWindow& win32Window(Window& window) {
    auto* own = dynamic_cast<AppWindow*>(&window);
    if (own == nullptr)
        throw std::logic_error("a window that the Win32 toolkit did not make");
    return *own;
}

class Win32Driver;
Win32Driver* theDriver = nullptr;  // the timer procedures' way back; one driver per process

class Win32Driver final : public ToolkitDriver {
  public:
    Win32Driver() {
        theDriver = this;
        // Boxes are looked for from the start, so that none can hang a test.
        boxTimer_ = SetTimer(nullptr, 0, boxPollMilliseconds, &Win32Driver::boxTimerProc);
    }
    ~Win32Driver() override {
        if (boxTimer_ != 0)
            KillTimer(nullptr, boxTimer_);
        if (tickTimer_ != 0)
            KillTimer(nullptr, tickTimer_);
        theDriver = nullptr;
    }

    Toolkit& toolkit() override { return toolkit_; }

    void click(Button& button) override {
        HWND handle = handleFor(button);
        // A disabled or hidden button takes no click from a mouse.
        if (!IsWindowEnabled(handle) || !IsWindowVisible(handle))
            return;
        SendMessageW(handle, BM_CLICK, 0, 0);
    }

    void type(Control& field, std::string_view utf8) override {
        HWND handle = handleFor(field);
        focus(handle);
        const auto length = SendMessageW(handle, WM_GETTEXTLENGTH, 0, 0);
        SendMessageW(handle, EM_SETSEL, static_cast<WPARAM>(length), length);
        for (const wchar_t unit : win32::toUtf16(utf8))
            PostMessageW(handle, WM_CHAR, unit, 1);
        toolkit_.eventLoop().dispatchPending();
    }

    void paste(Control& field, std::string_view utf8) override {
        HWND handle = handleFor(field);
        focus(handle);
        SendMessageW(handle, EM_SETSEL, 0, -1);
        const std::wstring text = win32::toUtf16(utf8);
        if (putOnClipboard(handle, text)) {
            SendMessageW(handle, WM_PASTE, 0, 0);
        } else {
            // What WM_PASTE does with the clipboard's text, where the clipboard is taken.
            SendMessageW(handle, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }

    void closeWindow(Window& window) override {
        // As the close box does: the system command, which sends WM_CLOSE.
        SendMessageW(win32Window(window).handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    }

    void processEvents(std::chrono::milliseconds atLeast) override {
        const auto until = Clock::now() + atLeast;
        for (;;) {
            if (!toolkit_.eventLoop().dispatchPending())
                return;  // WM_QUIT is the running loop's
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
            if (left.count() <= 0)
                return;
            MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE);
        }
    }

    bool waitFor(const std::function<bool()>& condition,
                 std::chrono::milliseconds timeout) override {
        const auto until = Clock::now() + timeout;
        while (!condition()) {
            if (Clock::now() >= until)
                return condition();
            processEvents(std::chrono::milliseconds(5));
        }
        return true;
    }

    void answerMessages(std::function<void(const ShownMessage&)> onShown) override {
        onShown_ = std::move(onShown);
    }
    std::vector<ShownMessage> shownMessages() const override { return shown_; }

    void every(std::chrono::milliseconds period, std::function<void()> tick) override {
        if (tickTimer_ != 0) {
            KillTimer(nullptr, tickTimer_);
            tickTimer_ = 0;
        }
        tick_ = std::move(tick);
        if (tick_) {
            const auto milliseconds = period.count() > 0 ? period.count() : 1;
            tickTimer_ =
                SetTimer(nullptr, 0, static_cast<UINT>(milliseconds), &Win32Driver::tickTimerProc);
        }
    }

    Widget* focusedControl(Window& window) override {
        return win32Window(window).controlOf(GetFocus());
    }

    void pressKey(Window& window, std::string_view keyName) override {
        UINT key = 0;
        if (keyName == "Tab")
            key = VK_TAB;
        else if (keyName == "Enter")
            key = VK_RETURN;
        else if (keyName == "Space")
            key = VK_SPACE;
        else
            throw std::invalid_argument("no such key");
        HWND target = GetFocus();
        if (target == nullptr)
            target = win32Window(window).handle();
        // Through the message loop, where the dialog keys are handled, as from a keyboard.
        const auto scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(target, WM_KEYDOWN, key, scan | 1);
        PostMessageW(target, WM_KEYUP, key, scan | 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
        toolkit_.eventLoop().dispatchPending();
    }

  private:
    // As a click into the control does: its window comes to the front, active, and the
    // control takes the focus. Focus changes the X server reported for earlier windows are
    // handled first, so that none of them takes the focus away again afterwards.
    void focus(HWND control) {
        toolkit_.eventLoop().dispatchPending();
        HWND top = GetAncestor(control, GA_ROOT);
        if (GetForegroundWindow() != top)
            SetForegroundWindow(top);
        if (GetActiveWindow() != top)
            SetActiveWindow(top);
        SetFocus(control);
        toolkit_.eventLoop().dispatchPending();
        if (GetFocus() != control)
            SetFocus(control);
    }

    static bool putOnClipboard(HWND owner, const std::wstring& text) {
        const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
        if (memory == nullptr)
            return false;
        void* locked = GlobalLock(memory);
        if (locked == nullptr) {
            GlobalFree(memory);
            return false;
        }
        std::memcpy(locked, text.c_str(), bytes);
        GlobalUnlock(memory);
        if (!OpenClipboard(owner)) {
            GlobalFree(memory);
            return false;
        }
        EmptyClipboard();
        const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        CloseClipboard();
        if (!taken)
            GlobalFree(memory);
        return taken;
    }

    static void CALLBACK boxTimerProc(HWND, UINT, UINT_PTR, DWORD) {
        if (theDriver != nullptr)
            theDriver->answerBoxes();
    }

    static void CALLBACK tickTimerProc(HWND, UINT, UINT_PTR, DWORD) {
        if (theDriver != nullptr && theDriver->tick_) {
            auto tick = theDriver->tick_;  // the tick may replace itself
            tick();
        }
    }

    static BOOL CALLBACK findBox(HWND window, LPARAM found) {
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        if (std::wstring_view(className) == L"#32770" && IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }

    // The message box of this thread, read and closed; once per box.
    void answerBoxes() {
        if (answering_)
            return;
        if (lastBox_ != nullptr && !IsWindow(lastBox_))
            lastBox_ = nullptr;
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &Win32Driver::findBox,
                          reinterpret_cast<LPARAM>(&box));
        if (box == nullptr || box == lastBox_)
            return;
        answering_ = true;
        lastBox_ = box;
        ShownMessage message{win32::windowText(box),
                             win32::windowText(GetDlgItem(box, messageTextId))};
        shown_.push_back(message);
        if (onShown_)
            onShown_(message);
        // As the OK button does; the box's loop ends after this timer returns.
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
        answering_ = false;
    }

    win32::Win32Toolkit toolkit_;
    UINT_PTR boxTimer_ = 0;
    UINT_PTR tickTimer_ = 0;
    std::function<void()> tick_;
    std::function<void(const ShownMessage&)> onShown_;
    std::vector<ShownMessage> shown_;
    HWND lastBox_ = nullptr;  // answered already; its window may linger for a moment
    bool answering_ = false;
};

}  // namespace

std::chrono::microseconds threadCpuTime() {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return std::chrono::microseconds(0);
    const auto ticks = [](const FILETIME& time) {  // 100 ns each
        return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return std::chrono::microseconds((ticks(kernel) + ticks(user)) / 10);
}

std::unique_ptr<ToolkitDriver> makeToolkitDriver(int&, char**) {
    return std::make_unique<Win32Driver>();
}

}  // namespace tarvenix::testing
