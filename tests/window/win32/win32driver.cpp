// SPDX-License-Identifier: GPL-3.0-or-later
// The window tests' driver on Win32. Keys take the path a person's keys take into this
// thread: posted as WM_KEYDOWN / WM_KEYUP to the window that has the keyboard focus, so that
// the toolkit's message loop hands them to IsDialogMessage and TranslateMessage makes their
// characters. A click is a press and release of the left mouse button at a point of the
// window under the pointer. Neither goes through SendInput: the window test programs run
// side by side on one Wine desktop with their windows at the same place, and SendInput
// would hand the input to whichever program's window is in front. Pasting goes through the
// clipboard and WM_PASTE. Message boxes are found by a thread timer, which fires inside a box's
// modal loop as well, read, and closed with IDOK.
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

    void click(Button& button) override { clickInto(handleFor(button)); }

    void type(Control& field, std::string_view utf8) override {
        HWND handle = handleFor(field);
        clickInto(handle);
        // Another test program's window may have taken the focus from this thread's windows
        // (they share one desktop); the keys are meant for the field clicked into.
        pressVirtualKey(VK_END, keyTarget(handle));
        for (const wchar_t unit : win32::toUtf16(utf8))
            typeUnit(unit, keyTarget(handle));
    }

    void paste(Control& field, std::string_view utf8) override {
        HWND handle = handleFor(field);
        clickInto(handle);
        const std::wstring text = win32::toUtf16(utf8);
        // The clipboard is shared by the test programs that run side by side: another one
        // may hold it open while the field pastes, or fill it between the copy and the
        // paste. Either way the field does not take this text, and the paste is tried again.
        const std::string before = win32::windowText(handle);
        for (int attempt = 0; attempt < 5; ++attempt) {
            SendMessageW(handle, EM_SETSEL, 0, -1);
            if (putOnClipboard(handle, text)) {
                const DWORD copied = GetClipboardSequenceNumber();
                SendMessageW(handle, WM_PASTE, 0, 0);
                const std::string after = win32::windowText(handle);
                if (after == utf8 || (after != before && GetClipboardSequenceNumber() == copied))
                    return;
            }
            Sleep(5);
        }
        // What WM_PASTE does with the clipboard's text, where the clipboard stays taken.
        SendMessageW(handle, EM_SETSEL, 0, -1);
        SendMessageW(handle, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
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
        WPARAM key = 0;
        if (keyName == "Tab")
            key = VK_TAB;
        else if (keyName == "Enter")
            key = VK_RETURN;
        else if (keyName == "Space")
            key = VK_SPACE;
        else
            throw std::invalid_argument("no such key");
        win32Window(window);  // a window of this toolkit's
        pressVirtualKey(key, keyTarget(nullptr));
    }

    void activate(Window& window) override {
        HWND top = win32Window(window).handle();
        toolkit_.eventLoop().dispatchPending();
        SetForegroundWindow(top);
        SetActiveWindow(top);
        toolkit_.eventLoop().dispatchPending();
    }

  private:
    // Where a keyboard's keys go: a posted WM_KEYDOWN to the focus window, or, while no
    // window has the focus, WM_SYSKEYDOWN to the active window, which the dialog keys
    // ignore. `meant` stands in when this thread has neither, its windows having lost the
    // focus to another program's.
    struct KeyTarget {
        HWND window = nullptr;
        bool system = false;
    };
    static KeyTarget keyTarget(HWND meant) {
        if (HWND focus = GetFocus())
            return {focus, false};
        if (HWND active = GetActiveWindow())
            return {active, true};
        return {meant, false};
    }

    void pressVirtualKey(WPARAM key, KeyTarget target, bool shift = false) {
        if (target.window == nullptr)
            return;
        BYTE saved[256] = {};
        GetKeyboardState(saved);
        if (shift) {
            // The key state TranslateMessage reads when it makes the character.
            BYTE shifted[256];
            std::memcpy(shifted, saved, sizeof(shifted));
            shifted[VK_SHIFT] = shifted[VK_LSHIFT] = 0x80;
            SetKeyboardState(shifted);
        }
        const LPARAM scan =
            static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC)) << 16;
        const UINT down = target.system ? WM_SYSKEYDOWN : WM_KEYDOWN;
        const UINT up = target.system ? WM_SYSKEYUP : WM_KEYUP;
        PostMessageW(target.window, down, key, scan | 1);
        PostMessageW(target.window, up, key, scan | 1 | (LPARAM{1} << 30) | (LPARAM{1} << 31));
        toolkit_.eventLoop().dispatchPending();
        if (shift)
            SetKeyboardState(saved);
    }

    // A character as the keyboard layout types it: its key, with Shift where the layout
    // needs it. One the layout cannot type arrives as an input method hands its text over,
    // as WM_CHAR.
    void typeUnit(wchar_t unit, KeyTarget target) {
        const SHORT key = VkKeyScanW(unit);
        const int modifiers = key == -1 ? -1 : (key >> 8) & 0xFF;
        if (modifiers != 0 && modifiers != 1) {
            if (target.window != nullptr && !target.system)
                PostMessageW(target.window, WM_CHAR, unit, 1);
            toolkit_.eventLoop().dispatchPending();
            return;
        }
        pressVirtualKey(static_cast<WPARAM>(key & 0xFF), target, modifiers == 1);
    }

    // A press and release of the left mouse button over the middle of the control, at that
    // point of the window there as the system finds it: a hidden or disabled control lets
    // the press through to the window under it. Its top-level window becomes the thread's
    // active one first, as under a real pointer; it is not brought in front of the other
    // test programs' windows, which would take the front back in turn. The two are sent, one
    // straight after the other: posted, a focus change that another test program's window makes
    // meanwhile on the shared desktop could come between them and take the button's capture, and
    // the click with it.
    void clickInto(HWND control) {
        HWND top = GetAncestor(control, GA_ROOT);
        toolkit_.eventLoop().dispatchPending();
        if (GetActiveWindow() != top) {
            SetActiveWindow(top);
            toolkit_.eventLoop().dispatchPending();
        }
        RECT place{};
        GetWindowRect(control, &place);
        const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
        POINT inTop = middle;
        ScreenToClient(top, &inTop);
        HWND target = ChildWindowFromPointEx(
            top, inTop, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED | CWP_SKIPTRANSPARENT);
        if (target == nullptr)
            return;
        POINT local = middle;
        ScreenToClient(target, &local);
        const LPARAM at = MAKELPARAM(local.x, local.y);
        SendMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(target, WM_LBUTTONUP, 0, at);
        toolkit_.eventLoop().dispatchPending();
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
