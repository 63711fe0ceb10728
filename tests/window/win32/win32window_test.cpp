// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as Windows sees it, at whatever DPI this run has (the Windows test run
// repeats it at 120 and 144 DPI): the frame, the client area and every control scaled to
// device pixels and inside the client area, the control font made for the DPI, the size
// fixed, the canvas picture enlarged without blending, the canvas's window text.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/mainwindow.h"
#include "app/logic/layout.h"
#include "flight/parameters.h"
#include "platform/win32/appwindow.h"
#include "platform/win32/dpi.h"
#include "platform/win32/utf16.h"
#include "tests/window/toolkitdriver.h"

namespace tarvenix::testing {

namespace {

using namespace std::chrono_literals;
using win32::AppWindow;

std::unique_ptr<ToolkitDriver> theDriver;

class Win32MainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        Toolkit& toolkit = theDriver->toolkit();
        usable_ = toolkit.usableScreen();
        geometry_ = layoutGeometry(usable_);
        controlFont_ = toolkit.loadFont("Arial", 10, true);
        window_ = MainWindow::open(toolkit, ParameterSet{}, geometry_, usable_, controlFont_);
        ASSERT_NE(window_, nullptr);
        native_ = dynamic_cast<AppWindow*>(&window_->window());
        ASSERT_NE(native_, nullptr);
        theDriver->processEvents(50ms);
    }

    HWND handle() const { return native_->handle(); }
    UINT dpi() const { return native_->dpi(); }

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
    for (Control* control : window_->controls()) {
        HWND child = AppWindow::handleOf(*control);
        ASSERT_NE(child, nullptr);
        const PixelRect layout = control->rect();
        const bool insideLayout = layout.x >= 0 && layout.y >= 0 &&
                                  layout.x + layout.width <= client.width &&
                                  layout.y + layout.height <= client.height;
        if (roomy)
            EXPECT_TRUE(insideLayout) << control->text();
        RECT place{};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&place), 2);
        const RECT expected = win32::toDevice(layout, dpi);
        EXPECT_EQ(place.left, expected.left) << control->text();
        EXPECT_EQ(place.top, expected.top) << control->text();
        EXPECT_EQ(place.right, expected.right) << control->text();
        EXPECT_EQ(place.bottom, expected.bottom) << control->text();
        if (insideLayout) {
            EXPECT_GE(place.left, 0) << control->text();
            EXPECT_GE(place.top, 0) << control->text();
            EXPECT_LE(place.right, inside.right) << control->text();
            EXPECT_LE(place.bottom, inside.bottom) << control->text();
        }
    }
}

TEST_F(Win32MainWindow, ControlFontIsMadeForTheDpi) {
    for (Control* control : window_->controls()) {
        auto font =
            reinterpret_cast<HFONT>(SendMessageW(AppWindow::handleOf(*control), WM_GETFONT, 0, 0));
        if (window_->plotCanvas == control)
            continue;
        ASSERT_NE(font, nullptr) << control->text();
        LOGFONTW logFont{};
        ASSERT_NE(GetObjectW(font, sizeof(logFont), &logFont), 0);
        EXPECT_EQ(logFont.lfHeight, -win32::toDevice(controlFont_.pixelSize, dpi()));
        EXPECT_EQ(logFont.lfWeight, FW_BOLD);
    }
}

TEST_F(Win32MainWindow, SizeStaysFixed) {
    RECT before{};
    GetWindowRect(handle(), &before);
    SendMessageW(handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    theDriver->processEvents(50ms);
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
        auto surface = theDriver->toolkit().makeSurface(place.width, place.height,
                                                        {controlFont_, controlFont_});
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
    theDriver->processEvents(50ms);

    RECT client{};
    GetClientRect(canvasWindow, &client);
    HDC screen = GetDC(canvasWindow);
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
    ASSERT_NE(copy, nullptr);
    HGDIOBJ old = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    GdiFlush();
    int black = 0;
    int other = 0;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < client.right * client.bottom; ++i) {
        const std::uint32_t rgb = pixels[i] & 0xFFFFFFu;
        if (rgb == 0)
            ++black;
        else if (rgb != 0xFFFFFFu)
            ++other;
    }
    SelectObject(memory, old);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(canvasWindow, screen);
    EXPECT_EQ(other, 0) << "every device pixel is one picture pixel's colour";
    // Half the picture's columns are black. Enlarged by 1.25 or 1.5, some columns become two
    // device columns and others one, so the share moves, but no column vanishes.
    const double share = static_cast<double>(black) / (client.right * client.bottom);
    EXPECT_GE(share, 0.33);
    EXPECT_LE(share, 0.67);

    const std::vector<std::string> lines{"VØ 55.58 m/sek. (200.09 km/h)", "T 1.62 s"};
    canvas.setDescription(lines);
    EXPECT_EQ(win32::windowText(canvasWindow), "VØ 55.58 m/sek. (200.09 km/h)\r\nT 1.62 s");
}

// Keys as Windows users know them: Enter presses the focused button as Space does, and a
// digits-only field refuses the digits of other scripts, which ES_NUMBER alone might take.
TEST_F(Win32MainWindow, EnterPressesTheFocusedButtonAndOtherDigitsAreRefused) {
    ToolkitDriver& driver = *theDriver;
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

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    using tarvenix::testing::theDriver;
    theDriver = tarvenix::testing::makeToolkitDriver(argc, argv);
    const int result = RUN_ALL_TESTS();
    theDriver.reset();
    return result;
}
