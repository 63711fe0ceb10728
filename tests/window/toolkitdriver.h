// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tests need beyond the toolkit layer itself: acting as the user does
// (click, type through the digit filter, paste, close the window), answering message
// boxes, and letting the event loop run while the tests wait. One implementation per
// toolkit; the window tests are written once against this.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/toolkit.h"

namespace tarvenix::testing {

// A message box as it was shown.
struct ShownMessage {
    std::string title;
    std::string text;
};

class ToolkitDriver {
  public:
    virtual ~ToolkitDriver() = default;

    // The toolkit under test; it lives as long as the driver.
    virtual Toolkit& toolkit() = 0;

    // A mouse click on the button, as the user makes it.
    virtual void click(Button& button) = 0;
    // Gives the field the focus and types the text character by character as key presses,
    // at the end of its text; a digits-only field refuses what it refuses from a keyboard.
    virtual void type(Control& field, std::string_view utf8) = 0;
    // Selects the whole text of the field and pastes the text over it, as from the
    // clipboard.
    virtual void paste(Control& field, std::string_view utf8) = 0;
    // Closes the window as its close box does.
    virtual void closeWindow(Window& window) = 0;

    // Handles the events that are due, for at least the given time.
    virtual void processEvents(
        std::chrono::milliseconds atLeast = std::chrono::milliseconds(0)) = 0;
    // Handles events until the condition holds or the time is up; the condition's value.
    virtual bool waitFor(const std::function<bool()>& condition,
                         std::chrono::milliseconds timeout) = 0;

    // Every message box shown from now on, including those shown from inside the program's
    // own event loop, is recorded, passed to `onShown` (when given) while it is on screen,
    // and then closed with its OK button.
    virtual void answerMessages(std::function<void(const ShownMessage&)> onShown = {}) = 0;
    virtual std::vector<ShownMessage> shownMessages() const = 0;

    // Runs `tick` on the GUI thread every `period` while any event loop runs: the
    // program's, a message box's, or waitFor's. Replaces an earlier tick; an empty function
    // stops it.
    virtual void every(std::chrono::milliseconds period, std::function<void()> tick) = 0;

    // The control that has the keyboard focus (nullptr for none or one not made through
    // the window), and a press of Tab, Enter or Space in it.
    virtual Widget* focusedControl(Window& window) = 0;
    virtual void pressKey(Window& window, std::string_view keyName) = 0;  // "Tab", "Enter", "Space"
};

// The processor time the calling thread has used so far.
std::chrono::microseconds threadCpuTime();

// The driver of the toolkit this test program was built with. Makes the toolkit; one per
// process.
std::unique_ptr<ToolkitDriver> makeToolkitDriver(int& argc, char** argv);

}  // namespace tarvenix::testing
