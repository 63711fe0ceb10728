// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the main window and creating its controls from the control table.
#include "app/gui/mainwindow.h"

#include "app/logic/controltable.h"
#include "app/logic/layout.h"

namespace tarvenix {

namespace {

// Leaves the control's handle where its row says.
void keepHandle(WindowHandles& handles, const HandleSlot& slot, Control& control) {
    // The two slots are checked separately, so a row may fill a single handle, an entry of a sight
    // row, or both.
    if (slot.control != nullptr)
        handles.*slot.control = &control;
    if (slot.sightRow != nullptr)
        (handles.*slot.sightRow).at(slot.sightRowIndex) = &control;
}

}  // namespace

std::unique_ptr<MainWindow> MainWindow::open(Toolkit& toolkit, const ParameterSet& params,
                                             const PlotGeometry& geometry, ScreenSize usable,
                                             const FontDescription& controlFont) {
    // The window is opened at the top-left corner, with the usable width and the usable height
    // less 180.
    std::unique_ptr<Window> window =
        toolkit.openWindow(0, 0, clientSize(usable), "Tarvenix", controlFont);
    if (!window)
        return nullptr;
    std::unique_ptr<MainWindow> main(new MainWindow());
    main->window_ = std::move(window);
    // The controls are created while the window is still hidden.
    main->createControls(params, geometry);
    // Visible only now: before, a person or a screen reader would meet a half-built window.
    if (!main->window_->show())
        return nullptr;
    return main;
}

void MainWindow::createControls(const ParameterSet& params, const PlotGeometry& geometry) {
    Window& window = *window_;
    WindowHandles& handles = *this;
    // Sized to controlCount. A table with more rows still works; the vector only grows.
    controls_.reserve(controlCount);
    for (const ControlRow& row : controlTable()) {
        const std::string text = initialText(row, params);
        const PixelRect rect = controlRect(geometry, row.x, row.dy, row.w);
        Widget* widget = nullptr;
        Control* control = nullptr;  // the controls with a text
        switch (row.kind) {
            case ControlKind::canvas: {
                // Only the canvas uses canvasRect; every other kind uses the row's scaled rect.
                Canvas& canvas = window.addCanvas(canvasRect(geometry));
                if (row.slot.canvas != nullptr)
                    handles.*row.slot.canvas = &canvas;
                widget = &canvas;
                break;
            }
            case ControlKind::label:
                control = &window.addLabel(rect, text);
                break;
            case ControlKind::textField:
            case ControlKind::digitsField:
                // A digits field is a text field with the flag set.
                control = &window.addTextField(rect, text, row.kind == ControlKind::digitsField);
                break;
            case ControlKind::button: {
                Button& button = window.addButton(rect, text);
                // The button's own slot is filled here, and keepHandle below also sees it as a
                // Control.
                if (row.slot.button != nullptr)
                    handles.*row.slot.button = &button;
                control = &button;
                break;
            }
        }
        if (control != nullptr) {
            keepHandle(handles, row.slot, *control);
            widget = control;
        }
        // Each of the four kinds above leaves widget set, so it can be used here without a check.
        if (!row.toolTip.empty())
            widget->setToolTip(row.toolTip);
        if (!row.accessibleName.empty())
            widget->setAccessibleName(row.accessibleName);
        controls_.push_back(widget);
    }
}

Control* MainWindow::jobControl(JobField field) const {
    switch (field.kind) {
        case JobField::Kind::winkelField:
            return winkelField;
        case JobField::Kind::v0Field:
            return v0Field;
        case JobField::Kind::cwField:
            return cwField;
        case JobField::Kind::differenzLabel:
            return differenzLabel;
        case JobField::Kind::angleLabel:
            // The index is checked against the array size, so an out-of-range row yields nullptr
            // instead of a read past the end.
            return field.row < angleLabels.size() ? angleLabels[field.row] : nullptr;
        case JobField::Kind::sightLabel:
            return field.row < sightLabels.size() ? sightLabels[field.row] : nullptr;
    }
    // Reached only for a kind value outside the enumerators.
    return nullptr;
}

}  // namespace tarvenix
