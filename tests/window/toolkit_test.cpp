// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit layer itself, on whichever toolkit this build has: calls from other threads,
// texts beyond ASCII, the digit filter, the drawing surface against the raster shapes,
// texts and their widths, pictures, the canvas, the screen and the window's size, the
// dialog keys and the event loop run twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/raster.h"
#include "platform/toolkit/toolkit.h"
#include "tests/window/toolkitdriver.h"
#include "tests/window/windowtestsupport.h"

namespace tarvenix::testing {

namespace {

using namespace std::chrono_literals;

constexpr ScreenSize clientArea{400, 300};

// Shown before its controls are made: they show as they come.
std::unique_ptr<Window> openTestWindow() {
    Toolkit& kit = toolkit();
    auto window =
        kit.openWindow(0, 0, clientArea, "Tarvenix Test", kit.loadFont("Arial", 10, true));
    EXPECT_NE(window, nullptr);
    if (window) {
        EXPECT_TRUE(window->show());
    }
    return window;
}

// Runs `draw` on a thread of its own, as a job's drawing thread does, with a surface made
// there; the picture it took.
template <class Draw>
Picture drawOnThread(int width, int height, Draw draw) {
    Picture picture;
    std::thread thread([&] {
        auto surface = toolkit().makeSurface(width, height);
        draw(*surface);
        picture = surface->takePicture();
    });
    thread.join();
    return picture;
}

TEST(GuiQueue, CallsFromAnotherThreadRunOnTheGuiThreadInPostingOrder) {
    auto queue = toolkit().makeQueue();
    ASSERT_NE(queue, nullptr);
    const auto guiThread = std::this_thread::get_id();
    constexpr int calls = 2000;
    std::vector<int> order;
    std::atomic<bool> offThread{false};
    std::thread poster([&] {
        for (int i = 0; i < calls; ++i) {
            queue->post([&, i] {
                if (std::this_thread::get_id() != guiThread)
                    offThread = true;
                order.push_back(i);
            });
        }
    });
    poster.join();
    ASSERT_TRUE(driver().waitFor([&] { return order.size() == calls; }, 10s));
    EXPECT_FALSE(offThread);
    for (int i = 0; i < calls; ++i)
        ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
}

// Once its calls have run, the queue leaves the GUI thread asleep until the next post; a
// wake-up left pending would spin the event loop.
TEST(GuiQueue, GuiThreadIdlesWhenNothingIsPosted) {
    auto queue = toolkit().makeQueue();
    ASSERT_NE(queue, nullptr);
    bool ran = false;
    queue->post([&] { ran = true; });
    ASSERT_TRUE(driver().waitFor([&] { return ran; }, 10s));
    const auto before = threadCpuTime();
    const auto start = std::chrono::steady_clock::now();
    // The program's own event loop, for a second.
    driver().every(1000ms, [] { toolkit().quit(); });
    toolkit().run();
    driver().every(1000ms, {});
    const auto used = threadCpuTime() - before;
    const auto idled = std::chrono::steady_clock::now() - start;
    EXPECT_GE(idled, 900ms);
    EXPECT_LT(used, 300ms) << "the GUI thread worked while nothing was posted";
}

// Every call wakes the GUI thread at once, not only the first: a job's texts and pictures
// come one after another, each posted once the one before it has run.
TEST(GuiQueue, EveryCallArrivesPromptly) {
    auto queue = toolkit().makeQueue();
    ASSERT_NE(queue, nullptr);
    constexpr int calls = 20;
    std::atomic<int> ran{0};
    std::atomic<bool> inTime{true};
    const auto start = std::chrono::steady_clock::now();
    std::thread poster([&] {
        for (int i = 0; i < calls; ++i) {
            queue->post([&] {
                if (ran.fetch_add(1) + 1 == calls)
                    toolkit().quit();
            });
            // A call left to a slow retry timer would make the twenty take about a second.
            while (ran.load() <= i) {
                if (std::chrono::steady_clock::now() - start > 10s) {
                    inTime = false;
                    return;
                }
                std::this_thread::sleep_for(100us);
            }
        }
    });
    // The program's own event loop runs the calls; a stuck call ends it after a while.
    driver().every(15s, [] { toolkit().quit(); });
    toolkit().run();
    driver().every(15s, {});
    poster.join();
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(ran.load() == calls && inTime.load());
    EXPECT_LT(took, 400ms) << "twenty calls, each posted after the one before had run";
}

// A call that opens a message box runs a modal loop, in which wake-ups arrive; neither
// the calls posted before the box nor one posted while it is shown may overtake it.
TEST(GuiQueue, CallsBehindAModalLoopWaitUntilItReturns) {
    auto queue = toolkit().makeQueue();
    ASSERT_NE(queue, nullptr);
    std::vector<std::string> order;
    bool postedDuringBox = false;
    driver().answerMessages([&](const ShownMessage&) {
        if (postedDuringBox)
            return;
        postedDuringBox = true;
        queue->post([&] { order.push_back("posted during the box"); });
        // Long enough for the box's own loop to take the wake-ups, a toolkit's slow
        // retry timer among them.
        driver().processEvents(250ms);
    });
    queue->post([&] {
        order.push_back("box opens");
        toolkit().showMessage("Tarvenix Test", "modal");
        order.push_back("box closed");
    });
    queue->post([&] { order.push_back("behind the box 1"); });
    queue->post([&] { order.push_back("behind the box 2"); });
    const bool done = driver().waitFor([&] { return order.size() == 5; }, 10s);
    driver().answerMessages();
    ASSERT_TRUE(done) << order.size();
    EXPECT_EQ(order, (std::vector<std::string>{"box opens", "box closed", "behind the box 1",
                                               "behind the box 2", "posted during the box"}));
}

TEST(GuiQueue, CallsQueuedWhenTheQueueGoesAreDropped) {
    int ran = 0;
    {
        auto queue = toolkit().makeQueue();
        queue->post([&] { ++ran; });
    }
    driver().processEvents(50ms);
    EXPECT_EQ(ran, 0);
}

TEST(EventLoop, RunsAgainAfterQuit) {
    auto queue = toolkit().makeQueue();
    for (int round = 0; round < 2; ++round) {
        bool ran = false;
        queue->post([&] {
            ran = true;
            toolkit().quit();
        });
        toolkit().run();
        EXPECT_TRUE(ran) << "round " << round;
    }
}

TEST(Controls, TextsBeyondAsciiSurvive) {
    auto window = openTestWindow();
    ASSERT_NE(window, nullptr);
    const std::string text = "Dichte kg/m² bei 20 °C, VØ ä ö ü ß";
    Control& label = window->addLabel({5, 5, 300, 20}, text);
    Control& field = window->addTextField({5, 30, 300, 20}, "", false);
    Button& button = window->addButton({5, 55, 300, 20}, "x");
    EXPECT_EQ(label.text(), text);
    for (Control* control : {&label, &field, static_cast<Control*>(&button)}) {
        control->setText(text);
        EXPECT_EQ(control->text(), text);
        control->setToolTip(text);
        EXPECT_EQ(control->toolTip(), text);
        control->setAccessibleName(text);
        EXPECT_EQ(control->accessibleName(), text);
    }
    // "&" is a character, not a mnemonic.
    label.setText("Wind & Wetter");
    EXPECT_EQ(label.text(), "Wind & Wetter");
}

TEST(Controls, DigitsOnlyFieldRefusesTypedNonDigitsAndTakesPastedText) {
    auto window = openTestWindow();
    ASSERT_NE(window, nullptr);
    Control& digits = window->addTextField({5, 5, 100, 20}, "12", true);
    Control& plain = window->addTextField({5, 30, 100, 20}, "12", false);
    // ASCII alone: not every toolkit's test events can type other characters.
    driver().type(digits, "3-4.5,6a+7");
    EXPECT_EQ(digits.text(), "1234567");
    driver().type(plain, "3-4.5,6a");
    EXPECT_EQ(plain.text(), "123-4.5,6a");
    driver().paste(digits, "10.5");
    EXPECT_EQ(digits.text(), "10.5");
    driver().paste(digits, "-3");
    EXPECT_EQ(digits.text(), "-3");
}

TEST(Controls, PlacesAndSizeAreThoseAsked) {
    const ScreenSize usable = toolkit().usableScreen();
    EXPECT_GT(usable.width, 0);
    EXPECT_GT(usable.height, 0);
    auto window = openTestWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->clientSize(), clientArea);
    const PixelRect labelRect{5, 5, 50, 20};
    const PixelRect fieldRect{60, 5, 80, 20};
    const PixelRect buttonRect{150, 5, 100, 20};
    const PixelRect canvasRect{5, 40, 390, 200};
    EXPECT_EQ(window->addLabel(labelRect, "a").rect(), labelRect);
    EXPECT_EQ(window->addTextField(fieldRect, "b", false).rect(), fieldRect);
    EXPECT_EQ(window->addButton(buttonRect, "c").rect(), buttonRect);
    EXPECT_EQ(window->addCanvas(canvasRect).rect(), canvasRect);
}

TEST(Controls, TabWalksTheFieldsAndButtonsInOrderAndSpacePresses) {
    auto window = openTestWindow();
    ASSERT_NE(window, nullptr);
    window->addLabel({5, 5, 50, 20}, "Feld");
    Control& first = window->addTextField({60, 5, 80, 20}, "1", false);
    Control& second = window->addTextField({60, 30, 80, 20}, "2", true);
    Button& button = window->addButton({150, 5, 100, 20}, "Los");
    int clicks = 0;
    button.onClick([&] { ++clicks; });
    driver().processEvents(50ms);
    driver().type(first, "");
    ASSERT_EQ(driver().focusedControl(*window), &first);
    driver().pressKey(*window, "Tab");
    EXPECT_EQ(driver().focusedControl(*window), &second);
    driver().pressKey(*window, "Enter");
    EXPECT_EQ(clicks, 0) << "Enter in a field presses nothing";
    driver().pressKey(*window, "Tab");
    EXPECT_EQ(driver().focusedControl(*window), &button);
    driver().pressKey(*window, "Space");
    EXPECT_TRUE(driver().waitFor([&] { return clicks == 1; }, 1s));
    driver().click(button);
    EXPECT_EQ(clicks, 2);
    button.onClick({});
    driver().click(button);
    EXPECT_EQ(clicks, 2);
}

TEST(Window, CloseRunsTheHandlerOnce) {
    auto window = openTestWindow();
    ASSERT_NE(window, nullptr);
    int closes = 0;
    window->onClose([&] { ++closes; });
    driver().closeWindow(*window);
    driver().processEvents(20ms);
    EXPECT_EQ(closes, 1);
}

TEST(Surface, ShapesAreTheRasterShapesClipped) {
    constexpr int width = 120;
    constexpr int height = 80;
    // Inside, across every edge, and wholly outside.
    auto shapes = [](auto& target) {
        target.fillRect(0, 0, width, height, colours::white);
        target.fillRect(-5, -5, 20, 12, colours::red);
        target.fillRect(width - 7, height - 3, 50, 50, colours::green);
        target.line(-30, 10, width + 30, 50, colours::black);
        target.line(3, height + 10, 60, -20, colours::red);
        target.lineBySize(1, 40, width, 2, colours::black);
        target.lineBySize(50, 70, -20, -9, colours::green);
        target.filledCircle(0, 0, 3, colours::green);
        target.filledCircle(60, 30, 2, colours::red);
        target.filledCircle(width, height / 2, 6, colours::black);
        target.filledCircle(-100, -100, 3, colours::red);
    };
    struct OnBuffer {
        raster::PixelBuffer buffer;
        void fillRect(int x, int y, int w, int h, Colour c) {
            raster::fillRect(buffer, x, y, w, h, c);
        }
        void line(int x1, int y1, int x2, int y2, Colour c) {
            raster::line(buffer, x1, y1, x2, y2, c);
        }
        void lineBySize(int x, int y, int w, int h, Colour c) {
            raster::lineBySize(buffer, x, y, w, h, c);
        }
        void filledCircle(int x, int y, int r, Colour c) {
            raster::filledCircle(buffer, x, y, r, c);
        }
    };
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(width * height));
    OnBuffer reference{{expected.data(), width, height, width}};
    shapes(reference);

    const Picture picture = drawOnThread(width, height, [&](PictureSurface& surface) {
        ASSERT_TRUE(surface.beginDrawing());
        shapes(surface);
        surface.endDrawing();
    });
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.width(), width);
    ASSERT_EQ(picture.height(), height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            ASSERT_EQ(picture.at(x, y), expected[static_cast<std::size_t>(y * width + x)])
                << "at " << x << ", " << y;
        }
    }
}

TEST(Surface, TextFillsItsBoxWithTheBackColourAndIsAsWideAsItsWidth) {
    constexpr int width = 300;
    constexpr int height = 60;
    const std::string text = "VØ 58.31 m/sek. (209.92 km/h) ²°";
    const FontDescription plotFont = toolkit().loadFont("Arial", 8, false);
    int measured = 0;
    int measuredStart = 0;
    int measuredStartAgain = 0;
    Picture picture;
    drawOnThread(width, height, [&](PictureSurface& surface) {
        ASSERT_TRUE(surface.beginDrawing());
        surface.fillRect(0, 0, width, height, colours::red);
        measuredStart = surface.textWidth("10 20 30");
        surface.useFont(plotFont);
        measured = surface.textWidth(text);
        surface.text(10, 20, text, colours::black, colours::white);
        // Partly outside: clipped, not refused.
        surface.text(-20, -5, "100", colours::black, colours::green);
        surface.endDrawing();
        picture = surface.takePicture();
        // The next drawing starts in the start font again, not in the last one used.
        ASSERT_TRUE(surface.beginDrawing());
        measuredStartAgain = surface.textWidth("10 20 30");
        surface.endDrawing();
        surface.takePicture();
        ASSERT_TRUE(surface.beginDrawing());
        surface.useFont(plotFont);
        EXPECT_EQ(surface.textWidth(text), measured) << "the font used before, again";
        surface.endDrawing();
    });
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(measuredStart, 0);
    EXPECT_EQ(measuredStartAgain, measuredStart);
    ASSERT_GT(measured, 0);
    ASSERT_LT(10 + measured, width);
    // The box: every pixel that is not the red background, away from the corner text.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    bool dark = false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = picture.at(x, y);
            EXPECT_EQ(pixel >> 24, 0xFFu) << "opaque at " << x << ", " << y;
            if (x < 40 && y < 19)
                continue;
            if (pixel == raster::pixelValue(colours::red))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            dark = dark || (pixel & 0xFFu) < 0x80u;
        }
    }
    EXPECT_EQ(left, 10);
    EXPECT_EQ(top, 20);
    EXPECT_EQ(right - left + 1, measured) << "the box is the text's width wide";
    EXPECT_GT(bottom - top + 1, 5);
    EXPECT_TRUE(dark) << "the glyphs are drawn in the front colour";
    // The box is filled: its first and last rows are the back colour where no glyph is.
    EXPECT_EQ(picture.at(10, 20), raster::pixelValue(colours::white));
    EXPECT_EQ(picture.at(10 + measured - 1, bottom), raster::pixelValue(colours::white));
}

TEST(Surface, EveryDrawingGivesAPictureOfItsOwn) {
    std::vector<Picture> pictures;
    drawOnThread(16, 8, [&](PictureSurface& surface) {
        EXPECT_TRUE(surface.takePicture().isNull()) << "no picture before the first drawing";
        for (const Colour colour : {colours::red, colours::green, colours::black}) {
            ASSERT_TRUE(surface.beginDrawing());
            surface.fillRect(0, 0, 16, 8, colour);
            surface.endDrawing();
            pictures.push_back(surface.takePicture());
        }
    });
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures[0].at(3, 3), raster::pixelValue(colours::red));
    EXPECT_EQ(pictures[1].at(3, 3), raster::pixelValue(colours::green));
    EXPECT_EQ(pictures[2].at(15, 7), raster::pixelValue(colours::black));
    EXPECT_NE(pictures[0].pixels(), pictures[1].pixels());
    EXPECT_NE(pictures[1].pixels(), pictures[2].pixels());
}

TEST(Canvas, KeepsItsPictureAndGivesBackItsDescription) {
    auto window = openTestWindow();
    ASSERT_NE(window, nullptr);
    Canvas& canvas = window->addCanvas({5, 5, 64, 32});
    EXPECT_TRUE(canvas.picture().isNull());
    const Picture picture = drawOnThread(64, 32, [](PictureSurface& surface) {
        ASSERT_TRUE(surface.beginDrawing());
        surface.fillRect(0, 0, 64, 32, colours::white);
        surface.filledCircle(20, 10, 3, colours::red);
        surface.endDrawing();
    });
    canvas.setPicture(picture);
    EXPECT_EQ(canvas.picture().pixels(), picture.pixels()) << "shown without a copy";
    canvas.setPicture(Picture());
    EXPECT_TRUE(samePixels(canvas.picture(), picture)) << "a null picture keeps the old one";
    driver().processEvents(20ms);  // painted on a screen that may be scaled

    const std::vector<std::string> lines{"VØ 1.00 m/sek. (3.60 km/h)", "Ymax 0.00 m (0.00 m)",
                                         "Anzahl Punkte 0"};
    canvas.setDescription(lines);
    EXPECT_EQ(canvas.description(), lines);
}

}  // namespace

}  // namespace tarvenix::testing
