// SPDX-License-Identifier: GPL-3.0-or-later
// What the program asks of a GUI toolkit, and nothing more: one main window with labels,
// text fields, push buttons and a canvas; tool tips; a modal message box; fonts; the event
// loop; calls handed from any thread to the GUI thread; the usable screen; and, for every
// thread that draws, a drawing surface whose text widths come from the font that draws.
// No toolkit header appears here. Texts are UTF-8; rectangles are pixels of the window's
// client area at the layout's scale (a toolkit on a scaled screen enlarges them itself).
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fontdescription.h"
#include "platform/rastersurface.h"
#include "platform/toolkit/guiqueue.h"
#include "platform/toolkit/picture.h"

namespace tarvenix {

// The usable screen size: what the window may cover.
struct ScreenSize {
    int width = 0;   // pixels
    int height = 0;  // pixels
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// A rectangle in pixels of the window's client area.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A drawing surface for one thread: made, used and destroyed on that thread. Every drawing
// gets a picture of its own, so a picture handed to the window is never drawn on again.
class PictureSurface : public RasterSurface {
  public:
    // The picture of the last finished drawing (null before the first, and after a drawing
    // that could not begin); the surface keeps no reference to it.
    virtual Picture takePicture() = 0;
};

// What every control of the main window has. Touched on the GUI thread only.
class Widget {
  public:
    virtual ~Widget() = default;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Shown while the mouse rests on the control.
    virtual void setToolTip(std::string_view utf8) = 0;
    virtual std::string toolTip() const = 0;
    // What a screen reader calls the control.
    virtual void setAccessibleName(std::string_view utf8) = 0;
    virtual std::string accessibleName() const = 0;
    // Where the control sits, at the layout's scale.
    virtual PixelRect rect() const = 0;
};

// A control that shows a text: a label, a text field or a button.
class Control : public Widget {
  public:
    virtual std::string text() const = 0;
    // Replaces the text; a field then shows it from its start, as it shows its first text.
    virtual void setText(std::string_view utf8) = 0;
};

class Button : public Control {
  public:
    // Runs on every press (the mouse, or Space while the button has the focus, and Enter
    // where the system's buttons take it); an empty function removes the handler.
    virtual void onClick(std::function<void()> handler) = 0;
};

// A drawing area with a sunken border that shows the last picture it was given; it has no
// text of its own.
class Canvas : public Widget {
  public:
    // Shows the picture, without copying its pixels; a null picture keeps the old one.
    virtual void setPicture(Picture picture) = 0;
    virtual Picture picture() const = 0;
    // What a screen reader reads instead of the pixels, one line per entry.
    virtual void setDescription(std::span<const std::string> lines) = 0;
    virtual std::vector<std::string> description() const = 0;
};

// The program's one top-level window: title bar with system menu, minimise and maximise,
// no sizing border. Controls are created in it in the order Tab walks them, and live as
// long as the window. It opens hidden and shows once the program has created its controls,
// so that nobody (a person, a screen reader) meets it half-built.
class Window {
  public:
    virtual ~Window() = default;
    // Shows the window in its normal state, with the controls made so far; controls made
    // later show at once. False when the window could not be shown.
    virtual bool show() = 0;
    virtual Control& addLabel(PixelRect rect, std::string_view text) = 0;
    // One line, sunken border, scrolls sideways. Digits-only refuses typed characters other
    // than 0 to 9 and lets pasted text through unfiltered.
    virtual Control& addTextField(PixelRect rect, std::string_view text, bool digitsOnly) = 0;
    virtual Button& addButton(PixelRect rect, std::string_view text) = 0;
    virtual Canvas& addCanvas(PixelRect rect) = 0;
    // Runs when the user closes the window (close box, system menu, Alt+F4); the window
    // then hides. An empty function removes the handler.
    virtual void onClose(std::function<void()> handler) = 0;
    // The client area at the layout's scale.
    virtual ScreenSize clientSize() const = 0;
};

// One per process, made by the program's entry point on the GUI thread. Everything but
// makeSurface() is called on the GUI thread.
class Toolkit {
  public:
    virtual ~Toolkit() = default;

    // The client area of a maximised window on the primary screen less two sizing-frame
    // thicknesses, at the layout's scale; 0 x 0 without a screen.
    virtual ScreenSize usableScreen() = 0;
    // Character height = points x vertical screen resolution / 72, rounded; 96 dots per
    // inch when the screen tells none. Where the face is missing, the system's closest.
    virtual FontDescription loadFont(std::string_view face, int points, bool bold) = 0;

    // Opens the window, hidden until show(), its outer corner at (x, y) and its client area
    // of the given size; the font is that of every control created in it. nullptr when it
    // cannot open.
    virtual std::unique_ptr<Window> openWindow(int x, int y, ScreenSize client,
                                               std::string_view title,
                                               const FontDescription& controlFont) = 0;
    // Modal, one OK button, no owner; returns when the user has closed it.
    virtual void showMessage(std::string_view title, std::string_view text) = 0;

    // Null when the system refuses what the queue's wake-up needs; without a queue nothing
    // can be handed to the GUI thread, so the caller starts no job.
    [[nodiscard]] virtual std::unique_ptr<GuiQueue> makeQueue() = 0;
    // Safe from any thread: the surface belongs to the calling thread. Never null: a
    // surface that has no pixels says so when a drawing is to begin. Each drawing on it
    // starts in the font a new drawing of this system starts with.
    virtual std::unique_ptr<PictureSurface> makeSurface(int width, int height) const = 0;

    // Runs the event loop until quit() is called.
    virtual void run() = 0;
    virtual void quit() = 0;
};

}  // namespace tarvenix
