// SPDX-License-Identifier: GPL-3.0-or-later
// A toolkit without a screen: controls that only keep what they are given, so that the main
// window can be built and inspected where no window system runs.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/toolkit.h"

namespace tarvenix::testing {

// Base of every fake control: it keeps enabled state, tool tip and accessible name exactly as set.
// The rectangle is fixed at construction, and a new widget starts enabled.
template <typename Interface>
class FakeWidget : public Interface {
  public:
    explicit FakeWidget(PixelRect rect) : rect_(rect) {}
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    void setToolTip(std::string_view utf8) override { toolTip_ = utf8; }
    std::string toolTip() const override { return toolTip_; }
    void setAccessibleName(std::string_view utf8) override { accessibleName_ = utf8; }
    std::string accessibleName() const override { return accessibleName_; }
    PixelRect rect() const override { return rect_; }

    // Empty until FakeWindow::keep sets it, which happens right after the control is made.
    std::string kind;  // "label", "field", "digits", "button" or "canvas"

  private:
    PixelRect rect_;
    bool enabled_ = true;
    std::string toolTip_;
    std::string accessibleName_;
};

// Adds a text that starts as the construction text and is replaced whole by each setText.
template <typename Interface>
class FakeControl : public FakeWidget<Interface> {
  public:
    FakeControl(PixelRect rect, std::string_view text) : FakeWidget<Interface>(rect), text_(text) {}
    std::string text() const override { return text_; }
    void setText(std::string_view utf8) override { text_ = utf8; }

  private:
    std::string text_;
};

// Instead of wiring a click, the fake stores the handler in clicked, and a test calls it to press
// the button. Calling clicked before any onClick throws std::bad_function_call, because the
// std::function is still empty.
class FakeButton final : public FakeControl<Button> {
  public:
    using FakeControl::FakeControl;
    void onClick(std::function<void()> handler) override { clicked = std::move(handler); }
    std::function<void()> clicked;
};

class FakeCanvas final : public FakeWidget<Canvas> {
  public:
    using FakeWidget::FakeWidget;
    // A null picture leaves the previous one in place, so a drawing that fails does not blank the
    // canvas.
    void setPicture(Picture picture) override {
        if (!picture.isNull())
            picture_ = std::move(picture);
    }
    Picture picture() const override { return picture_; }
    void setDescription(std::span<const std::string> lines) override {
        description_.assign(lines.begin(), lines.end());
    }
    std::vector<std::string> description() const override { return description_; }

  private:
    Picture picture_;
    std::vector<std::string> description_;
};

// A surface without pixels: every drawing fails to begin, as on a system out of memory.
class NoPixelsSurface final : public PictureSurface {
  public:
    void text(int, int, std::string_view, Colour, Colour) override {}
    int textWidth(std::string_view) override { return 0; }
    void useFont(const FontDescription&) override {}
    // Gives back a default-constructed Picture for every drawing.
    Picture takePicture() override { return {}; }
};

// Owns every control it creates. Each control lives on the heap behind a unique_ptr, so a returned
// reference keeps its address while controls_ grows.
class FakeWindow final : public Window {
  public:
    explicit FakeWindow(ScreenSize client) : client_(client) {}
    Control& addLabel(PixelRect rect, std::string_view text) override {
        return keep(std::make_unique<FakeControl<Control>>(rect, text), "label");
    }
    Control& addTextField(PixelRect rect, std::string_view text, bool digitsOnly) override {
        return keep(std::make_unique<FakeControl<Control>>(rect, text),
                    digitsOnly ? "digits" : "field");
    }
    Button& addButton(PixelRect rect, std::string_view text) override {
        return keep(std::make_unique<FakeButton>(rect, text), "button");
    }
    Canvas& addCanvas(PixelRect rect) override {
        return keep(std::make_unique<FakeCanvas>(rect), "canvas");
    }
    // Always reports that the window was shown.
    bool show() override { return true; }
    // The handler is kept in closed for a test to call.
    void onClose(std::function<void()> handler) override { closed = std::move(handler); }
    ScreenSize clientSize() const override { return client_; }

    // The kind each control was made as, in creation order.
    std::vector<std::string> kinds;
    std::function<void()> closed;

  private:
    template <typename T>
    T& keep(std::unique_ptr<T> control, const char* kind) {
        // The reference is taken before the pointer is moved into controls_, because after the
        // move control is empty.
        T& kept = *control;
        kept.kind = kind;
        // Each control's kind goes both into the control and into kinds, so kinds[i] names the
        // i-th control created.
        kinds.emplace_back(kind);
        controls_.push_back(std::move(control));
        return kept;
    }

    ScreenSize client_;
    std::vector<std::unique_ptr<Widget>> controls_;
};

}  // namespace tarvenix::testing
