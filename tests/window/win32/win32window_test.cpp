// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as Windows sees it, at whatever DPI this run has (the Windows test run
// repeats it at 120 and 144 DPI): the frame, the client area and every control scaled to
// device pixels and inside the client area, the control font made for the DPI and its texts
// drawn bold, the size fixed, the canvas picture enlarged without blending, the canvas's
// window text; the window shown only once it is whole, the tips of disabled buttons, the
// fields' margins at the DPI, and the tick labels in the font a new device context carries.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/gui/mainwindow.h"
#include "app/logic/controltable.h"
#include "app/logic/layout.h"
#include "flight/parameters.h"
#include "flight/trajectory.h"
#include "platform/win32/appwindow.h"
#include "platform/win32/dpi.h"
#include "platform/win32/fonts.h"
#include "platform/win32/utf16.h"
#include "plot/plot.h"
#include "tests/window/toolkitdriver.h"
#include "tests/window/windowtestsupport.h"

namespace tarvenix::testing {

namespace {

using namespace std::chrono_literals;
using win32::AppWindow;

// What a window shows in its client area, as 0xRRGGBB pixels, rows top-down.
std::vector<std::uint32_t> shownPixels(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    std::vector<std::uint32_t> shown;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = client.right;
    info.bmiHeader.biHeight = -client.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP copy = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (copy != nullptr) {
        HGDIOBJ old = SelectObject(memory, copy);
        BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        for (int i = 0; i < client.right * client.bottom; ++i)
            shown.push_back(first[i] & 0xFFFFFFu);
        SelectObject(memory, old);
        DeleteObject(copy);
    }
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return shown;
}

// The ink of the text a control shows: over the pixels darker than its background (the
// commonest shade), how much darker they are, summed; a heavier stroke has more of it. Green
// stands for the brightness.
long inkShown(HWND control) {
    RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const std::vector<std::uint32_t> shown = shownPixels(control);
    const auto green = [](std::uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFFu); };
    std::array<long, 256> count{};
    for (std::uint32_t rgb : shown)
        ++count[green(rgb)];
    const int background =
        static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
    long ink = 0;
    for (std::uint32_t rgb : shown)
        ink += std::max(0, background - green(rgb));
    return ink;
}

// The number of direct children of the first "TarvenixWindow" this thread shows, counted
// as it receives its first WM_SHOWWINDOW; -1 until then.
int childrenAtFirstShow = -1;

LRESULT CALLBACK watchFirstShow(int code, WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent->message == WM_SHOWWINDOW && sent->wParam != FALSE &&
        childrenAtFirstShow < 0) {
        wchar_t className[32] = {};
        GetClassNameW(sent->hwnd, className, 32);
        if (std::wstring_view(className) == L"TarvenixWindow") {
            childrenAtFirstShow = 0;
            for (HWND child = GetWindow(sent->hwnd, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT))
                ++childrenAtFirstShow;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Nobody meets a half-built window: not a person, nor a screen reader or an automation
// client that looks at it the moment it shows. Every control exists when it first shows.
TEST(Win32WindowOpening, ShowsOnceEveryControlExists) {
    Toolkit& toolkit = driver().toolkit();
    const ScreenSize usable = toolkit.usableScreen();
    childrenAtFirstShow = -1;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &watchFirstShow, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    auto window = MainWindow::open(toolkit, ParameterSet{}, layoutGeometry(usable), usable,
                                   toolkit.loadFont("Arial", 10, true));
    UnhookWindowsHookEx(hook);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(dynamic_cast<AppWindow&>(window->window()).handle()));
    EXPECT_EQ(childrenAtFirstShow, static_cast<int>(controlTable().size()));
}

class Win32MainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        Toolkit& toolkit = driver().toolkit();
        usable_ = toolkit.usableScreen();
        geometry_ = layoutGeometry(usable_);
        controlFont_ = toolkit.loadFont("Arial", 10, true);
        window_ = MainWindow::open(toolkit, ParameterSet{}, geometry_, usable_, controlFont_);
        ASSERT_NE(window_, nullptr);
        native_ = dynamic_cast<AppWindow*>(&window_->window());
        ASSERT_NE(native_, nullptr);
        driver().processEvents(50ms);
    }

    HWND handle() const { return native_->handle(); }
    UINT dpi() const { return native_->dpi(); }

    // The window's tooltip control: the tooltip window it owns.
    HWND toolTips() const {
        struct Search {
            HWND owner;
            HWND found;
        } search{handle(), nullptr};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND window, LPARAM data) -> BOOL {
                auto* search = reinterpret_cast<Search*>(data);
                wchar_t className[32] = {};
                GetClassNameW(window, className, 32);
                if (std::wstring_view(className) != TOOLTIPS_CLASSW ||
                    GetWindow(window, GW_OWNER) != search->owner)
                    return TRUE;
                search->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The text of the tip the tooltip control shows for the point of `window`'s client
    // area, as it finds the tool under it; empty where it finds none.
    std::string tipAt(HWND window, POINT point) const {
        TTHITTESTINFOW hit{};
        hit.hwnd = window;
        hit.pt = point;
        hit.ti.cbSize = TTTOOLINFOW_V2_SIZE;
        if (!SendMessageW(toolTips(), TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)))
            return {};
        std::array<wchar_t, INFOTIPSIZE> text{};
        hit.ti.lpszText = text.data();
        SendMessageW(toolTips(), TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&hit.ti));
        text.back() = L'\0';
        return win32::toUtf8(text.data());
    }

    // The centre of a control in the window's client area.
    POINT centreInWindow(const Control& control) const {
        RECT place{};
        GetWindowRect(AppWindow::handleOf(control), &place);
        MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
        return POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    }

    // Moves the mouse onto the control's centre as a mouse does, through the system's input.
    void moveMouseOnto(const Control& control) const {
        POINT point = centreInWindow(control);
        ClientToScreen(handle(), &point);
        INPUT input{};
        input.type = INPUT_MOUSE;
        input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof(input));
    }

    ScreenSize usable_;
    PlotGeometry geometry_;
    FontDescription controlFont_;
    std::unique_ptr<MainWindow> window_;
    AppWindow* native_ = nullptr;
};

TEST_F(Win32MainWindow, FrameClientAreaAndControlsAreScaledAndInside) {
    const UINT dpi = native_->dpi();
    RecordProperty("dpi", static_cast<int>(dpi));
    std::printf("The window at %u DPI on a usable screen of %d x %d at 96 DPI\n", dpi,
                usable_.width, usable_.height);
    EXPECT_EQ(dpi, win32::primaryMonitorDpi());

    const LONG style = GetWindowLongW(handle(), GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    EXPECT_EQ(style & WS_THICKFRAME, 0) << "no sizing border";
    RECT outer{};
    GetWindowRect(handle(), &outer);
    EXPECT_EQ(outer.left, 0);
    EXPECT_EQ(outer.top, 0);

    const ScreenSize client = clientSize(usable_);
    EXPECT_EQ(window_->window().clientSize(), client);
    RECT inside{};
    GetClientRect(handle(), &inside);
    EXPECT_EQ(inside.right, win32::toDevice(client.width, dpi));
    EXPECT_EQ(inside.bottom, win32::toDevice(client.height, dpi));

    // On a screen about the design's height (768 less a frame or two) the layout keeps every
    // control inside the client area; wherever it does, the scaled control lies inside the
    // scaled area.
    const bool roomy = usable_.height >= 738;
    ASSERT_EQ(window_->controls().size(), 86u);
    for (Widget* control : window_->controls()) {
        HWND child = AppWindow::handleOf(*control);
        ASSERT_NE(child, nullptr);
        const PixelRect layout = control->rect();
        const bool insideLayout = layout.x >= 0 && layout.y >= 0 &&
                                  layout.x + layout.width <= client.width &&
                                  layout.y + layout.height <= client.height;
        if (roomy) {
            EXPECT_TRUE(insideLayout) << win32::windowText(child);
        }
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
        const RECT expected = win32::toDevice(layout, dpi);
        EXPECT_EQ(place.left, expected.left) << win32::windowText(child);
        EXPECT_EQ(place.top, expected.top) << win32::windowText(child);
        EXPECT_EQ(place.right, expected.right) << win32::windowText(child);
        EXPECT_EQ(place.bottom, expected.bottom) << win32::windowText(child);
        if (insideLayout) {
            EXPECT_GE(place.left, 0) << win32::windowText(child);
            EXPECT_GE(place.top, 0) << win32::windowText(child);
            EXPECT_LE(place.right, inside.right) << win32::windowText(child);
            EXPECT_LE(place.bottom, inside.bottom) << win32::windowText(child);
        }
    }
}

TEST_F(Win32MainWindow, ControlFontIsMadeForTheDpi) {
    for (Widget* control : window_->controls()) {
        auto font =
            reinterpret_cast<HFONT>(SendMessageW(AppWindow::handleOf(*control), WM_GETFONT, 0, 0));
        if (window_->plotCanvas == control)
            continue;
        ASSERT_NE(font, nullptr) << win32::windowText(AppWindow::handleOf(*control));
        LOGFONTW logFont{};
        ASSERT_NE(GetObjectW(font, sizeof(logFont), &logFont), 0);
        EXPECT_EQ(logFont.lfHeight, -win32::toDevice(controlFont_.pixelSize, dpi()));
        EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    }

    // What the system makes of it: a bold face of its own (the weight class its OS/2 table
    // gives), not a regular face thickened.
    auto font = reinterpret_cast<HFONT>(
        SendMessageW(AppWindow::handleOf(*window_->dichteButton), WM_GETFONT, 0, 0));
    HDC dc = GetDC(handle());
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    const bool measured = GetTextMetricsW(dc, &metrics) != FALSE;
    constexpr DWORD os2Table = 0x322F534F;  // "OS/2", as GDI reads a tag
    std::array<unsigned char, 2> weightClass{};
    const DWORD read = GetFontData(dc, os2Table, 4, weightClass.data(), 2);
    SelectObject(dc, old);
    ReleaseDC(handle(), dc);
    ASSERT_TRUE(measured);
    EXPECT_GE(metrics.tmWeight, FW_BOLD);
    ASSERT_EQ(read, 2u);
    EXPECT_GE(weightClass[0] << 8 | weightClass[1], FW_BOLD);
}

// Bold shows as bold: the controls draw their texts with clearly more ink than in the
// regular weight of the same font. A bold face alone does not see to it: smoothed, a bold
// face of the controls' size may come out with stems as thin as the regular one's.
TEST_F(Win32MainWindow, ControlTextsShowBold) {
    long bold = 0;
    long regular = 0;
    for (Widget* widget : window_->controls()) {
        auto* control = dynamic_cast<Control*>(widget);
        if (control == nullptr)
            continue;  // the canvas, which shows no text
        HWND child = AppWindow::handleOf(*control);
        auto boldFont = reinterpret_cast<HFONT>(SendMessageW(child, WM_GETFONT, 0, 0));
        LOGFONTW logFont{};
        ASSERT_NE(GetObjectW(boldFont, sizeof(logFont), &logFont), 0);
        logFont.lfWeight = FW_NORMAL;
        const win32::FontHandle regularFont(CreateFontIndirectW(&logFont));
        ASSERT_TRUE(regularFont);
        // Frames and the caret, which both weights share.
        const std::string text = control->text();
        control->setText("");
        const long frame = inkShown(child);
        control->setText(text);
        bold += inkShown(child) - frame;
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(regularFont.get()), FALSE);
        regular += inkShown(child) - frame;
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(boldFont), TRUE);
    }
    std::printf("Control texts: ink %ld in bold, %ld in regular weight\n", bold, regular);
    ASSERT_GT(regular, 0);
    // A bold stem is about twice as wide as a regular one. Measured under Wine: 1.5 to 1.9
    // where the bold text shows bold, 1.24 where its smoothed 13-pixel stems look regular.
    EXPECT_GE(static_cast<double>(bold) / static_cast<double>(regular), 1.4);
}

TEST_F(Win32MainWindow, SizeStaysFixed) {
    RECT before{};
    GetWindowRect(handle(), &before);
    SendMessageW(handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    driver().processEvents(50ms);
    RECT maximised{};
    GetWindowRect(handle(), &maximised);
    EXPECT_EQ(maximised.right - maximised.left, before.right - before.left);
    EXPECT_EQ(maximised.bottom - maximised.top, before.bottom - before.top);
    SendMessageW(handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
}

TEST_F(Win32MainWindow, CanvasEnlargesThePictureWithoutBlendingAndNamesTheLines) {
    Canvas& canvas = *window_->plotCanvas;
    const PixelRect place = canvas.rect();
    // Columns and rows of one pixel each in black and white: any smoothing greys them.
    const Picture picture = [&] {
        auto surface = driver().toolkit().makeSurface(place.width, place.height);
        EXPECT_TRUE(surface->beginDrawing());
        surface->fillRect(0, 0, place.width, place.height, colours::white);
        for (int x = 0; x < place.width; x += 2)
            surface->lineBySize(x, 0, 1, place.height, colours::black);
        surface->endDrawing();
        return surface->takePicture();
    }();
    canvas.setPicture(picture);
    HWND canvasWindow = AppWindow::handleOf(canvas);
    RedrawWindow(canvasWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    driver().processEvents(50ms);

    const std::vector<std::uint32_t> shown = shownPixels(canvasWindow);
    ASSERT_FALSE(shown.empty());
    const auto black = std::count(shown.begin(), shown.end(), 0u);
    const auto white = std::count(shown.begin(), shown.end(), 0xFFFFFFu);
    const auto other = static_cast<long>(shown.size()) - black - white;
    EXPECT_EQ(other, 0) << "every device pixel is one picture pixel's colour";
    // Half the picture's columns are black. Enlarged by 1.25 or 1.5, some columns become two
    // device columns and others one, so the share moves, but no column vanishes.
    const double share = static_cast<double>(black) / static_cast<double>(shown.size());
    EXPECT_GE(share, 0.33);
    EXPECT_LE(share, 0.67);

    const std::vector<std::string> lines{"VØ 55.58 m/sek. (200.09 km/h)", "T 1.62 s"};
    canvas.setDescription(lines);
    EXPECT_EQ(win32::windowText(canvasWindow), "VØ 55.58 m/sek. (200.09 km/h)\r\nT 1.62 s");
}

// A drawing surface that passes everything on and notes each text drawn before the first
// change of font, the tick labels, with the width the plot was told. `startWidth`, when
// given, answers for the widths in the start font instead of the surface.
class LabelRecorder final : public DrawingSurface {
  public:
    struct Label {
        int x;
        int y;
        std::string text;
        int width;
        friend bool operator==(const Label&, const Label&) = default;
    };

    LabelRecorder(DrawingSurface& inner, std::function<int(std::string_view)> startWidth = {})
        : inner_(inner), startWidth_(std::move(startWidth)) {}

    bool beginDrawing() override {
        startFont_ = true;
        return inner_.beginDrawing();
    }
    void endDrawing() override { inner_.endDrawing(); }
    void fillRect(int x, int y, int w, int h, Colour c) override { inner_.fillRect(x, y, w, h, c); }
    void line(int x1, int y1, int x2, int y2, Colour c) override { inner_.line(x1, y1, x2, y2, c); }
    void lineBySize(int x, int y, int w, int h, Colour c) override {
        inner_.lineBySize(x, y, w, h, c);
    }
    void filledCircle(int cx, int cy, int radius, Colour c) override {
        inner_.filledCircle(cx, cy, radius, c);
    }
    void text(int x, int y, std::string_view utf8, Colour front, Colour back) override {
        if (startFont_)
            labels.push_back({x, y, std::string(utf8), textWidth(utf8)});
        inner_.text(x, y, utf8, front, back);
    }
    int textWidth(std::string_view utf8) override {
        if (startFont_ && startWidth_)
            return startWidth_(utf8);
        return inner_.textWidth(utf8);
    }
    void useFont(const FontDescription& font) override {
        startFont_ = false;
        inner_.useFont(font);
    }

    std::vector<Label> labels;

  private:
    DrawingSurface& inner_;
    std::function<int(std::string_view)> startWidth_;
    bool startFont_ = true;
};

// A new drawing starts in the font a new memory device context carries, the stock system
// font, as a drawing on Windows always has: the tick labels are measured and placed in it,
// not in the desktop's message font.
TEST_F(Win32MainWindow, TickLabelsAreMeasuredAndPlacedInTheStockSystemFont) {
    HDC measuring = CreateCompatibleDC(nullptr);
    ASSERT_NE(measuring, nullptr);
    HGDIOBJ previous = SelectObject(measuring, GetStockObject(SYSTEM_FONT));
    const auto stockWidth = [&](std::string_view utf8) {
        const std::wstring text = win32::toUtf16(utf8);
        SIZE size{};
        GetTextExtentPoint32W(measuring, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    PlotGeometry geometry = geometry_;
    geometry.plotFont = driver().toolkit().loadFont("Arial", 8, false);
    ParameterSet params = defaultParameterSet();
    auto surface = driver().toolkit().makeSurface(geometry.canvasWidth, geometry.canvasHeight);
    const auto labelsDrawn = [&](std::function<int(std::string_view)> startWidth) {
        TrajectoryList list;
        FlightResults results;
        LabelRecorder recorder(*surface, std::move(startWidth));
        computeTrajectory(params, list, results, geometry, recorder);
        return recorder.labels;
    };
    // Twice, so that the second drawing shows what the first one's fonts left behind.
    labelsDrawn({});
    const std::vector<LabelRecorder::Label> drawn = labelsDrawn({});
    const std::vector<LabelRecorder::Label> stock = labelsDrawn(stockWidth);
    SelectObject(measuring, previous);
    DeleteDC(measuring);
    ASSERT_EQ(drawn.size(), 10u) << "the labels 0 to 90";
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].width, stock[i].width) << drawn[i].text;
        EXPECT_EQ(drawn[i].x, stock[i].x) << drawn[i].text;
        EXPECT_EQ(drawn[i].y, stock[i].y) << drawn[i].text;
    }
}

// A disabled control gets no mouse messages; the window under it does. So a tip shows over
// a disabled button ("V0 berechnen" and "CW berechnen" during a job) only where the tooltip
// control has a tool for that point of the window, and wherever the button moves: here to
// another DPI, as on a move to another monitor. Read from the tooltip control alone.
TEST_F(Win32MainWindow, DisabledButtonsKeepTheirTips) {
    ASSERT_NE(toolTips(), nullptr);
    const std::string v0Tip =
        "Wenn alle anderen Parameter bekannt sind können sie die Anfangsgeschwindigkeit "
        "berechnen.";
    const std::string cwTip =
        "Wenn alle anderen Parameter bekannt sind können sie den cW Wert berechnen.";
    const std::pair<Button*, std::string> buttons[] = {{window_->v0Button, v0Tip},
                                                       {window_->cwButton, cwTip}};
    for (const auto& [button, tip] : buttons) {
        HWND own = AppWindow::handleOf(*button);
        RECT client{};
        GetClientRect(own, &client);
        const POINT centre{client.right / 2, client.bottom / 2};
        EXPECT_EQ(tipAt(own, centre), tip) << "enabled, over the button's own window";
        button->setEnabled(false);
        EXPECT_EQ(tipAt(handle(), centreInWindow(*button)), tip) << "disabled";
        EXPECT_EQ(button->toolTip(), tip);
    }
    EXPECT_EQ(tipAt(handle(), centreInWindow(*window_->berechnenButton)), "")
        << "a button without a tip";

    // As a person meets it: the mouse comes to rest on the disabled button, and its tip shows.
    // The window stays above those of other tests meanwhile.
    HWND tips = toolTips();
    SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    moveMouseOnto(*window_->berechnenButton);
    driver().processEvents(50ms);
    moveMouseOnto(*window_->v0Button);
    ASSERT_TRUE(driver().waitFor([&] { return IsWindowVisible(tips) != FALSE; }, 5s))
        << "no tip shows over the disabled button";
    std::array<wchar_t, INFOTIPSIZE> shown{};
    TOOLINFOW current{};
    current.cbSize = TTTOOLINFOW_V2_SIZE;
    current.lpszText = shown.data();
    SendMessageW(tips, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(&current));
    shown.back() = L'\0';
    EXPECT_EQ(win32::toUtf8(shown.data()), v0Tip);
    SetWindowPos(handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    const UINT otherDpi = dpi() + 48;
    RECT outer{};
    GetWindowRect(handle(), &outer);
    SendMessageW(handle(), WM_DPICHANGED, MAKEWPARAM(otherDpi, otherDpi),
                 reinterpret_cast<LPARAM>(&outer));
    ASSERT_EQ(dpi(), otherDpi);
    for (const auto& [button, tip] : buttons)
        EXPECT_EQ(tipAt(handle(), centreInWindow(*button)), tip) << "at " << otherDpi << " DPI";
}

// The fields keep one pixel (at 96 DPI) between border and text on either side, scaled as
// everything else: 1 pixel at 96 and 120 DPI, 2 at 144.
TEST_F(Win32MainWindow, FieldMarginsScaleWithTheDpi) {
    int expected = 0;
    switch (dpi()) {
        case 96:
        case 120:
            expected = 1;
            break;
        case 144:
            expected = 2;
            break;
        default:
            GTEST_SKIP() << "no margin known for " << dpi() << " DPI";
    }
    int fields = 0;
    for (Widget* control : window_->controls()) {
        HWND child = AppWindow::handleOf(*control);
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        if (lstrcmpiW(className, L"Edit") != 0)
            continue;
        ++fields;
        const auto margins = static_cast<DWORD>(SendMessageW(child, EM_GETMARGINS, 0, 0));
        EXPECT_EQ(LOWORD(margins), expected) << "left, " << control->accessibleName();
        EXPECT_EQ(HIWORD(margins), expected) << "right, " << control->accessibleName();
    }
    EXPECT_EQ(fields, 17);
}

// Keys as Windows users know them: Enter presses the focused button as Space does, and a
// digits-only field refuses the digits of other scripts, which ES_NUMBER alone might take.
TEST_F(Win32MainWindow, EnterPressesTheFocusedButtonAndOtherDigitsAreRefused) {
    ToolkitDriver& driver = testing::driver();
    int presses = 0;
    window_->dichteButton->onClick([&] { ++presses; });
    driver.type(*window_->altitudeField, "");
    driver.pressKey(window_->window(), "Enter");
    EXPECT_EQ(presses, 0) << "Enter in a field presses nothing";
    driver.pressKey(window_->window(), "Tab");
    ASSERT_EQ(driver.focusedControl(window_->window()), window_->dichteButton);
    driver.pressKey(window_->window(), "Enter");
    EXPECT_TRUE(driver.waitFor([&] { return presses == 1; }, 1s));
    driver.pressKey(window_->window(), "Space");
    EXPECT_TRUE(driver.waitFor([&] { return presses == 2; }, 1s));

    driver.type(*window_->pressureField, "²٣ 5");
    EXPECT_EQ(window_->pressureField->text(), "10155");
}

}  // namespace

}  // namespace tarvenix::testing
