// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the window on Qt: labels, text fields (optionally digits-only), push
// buttons and the canvas, each behind the toolkit layer's control interface.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>
#include <string_view>

#include "platform/qt/canvas.h"
#include "platform/toolkit/canvasbase.h"
#include "platform/toolkit/toolkit.h"

namespace tarvenix {

// A one-line field with a sunken border that scrolls sideways. Digits-only governs typing
// alone: it refuses every typed character but 0 to 9, while pasted text passes unfiltered,
// so that a pasted "10.5" or "-3" reaches the field and the read-back as it is.
class TextField final : public QLineEdit {
  public:
    TextField(QWidget* parent, bool digitsOnly);
    bool digitsOnly() const { return digitsOnly_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    bool digitsOnly_;
};

QString toQString(std::string_view utf8);

// The widget behind a control made by the Qt toolkit.
class QtControl {
  public:
    virtual ~QtControl() = default;
    virtual QWidget* widget() const = 0;
};

// nullptr for a control that no Qt window made.
QWidget* widgetOf(const Widget& control);

// What every Qt control does the same way, over its widget.
template <typename Interface, typename Widget>
class QtControlBase : public Interface, public QtControl {
  public:
    explicit QtControlBase(Widget* widget) : widget_(widget) {}
    QWidget* widget() const override { return widget_; }

    bool enabled() const override { return widget_->isEnabled(); }
    void setEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    void setToolTip(std::string_view utf8) override { widget_->setToolTip(toQString(utf8)); }
    std::string toolTip() const override { return widget_->toolTip().toStdString(); }
    void setAccessibleName(std::string_view utf8) override {
        widget_->setAccessibleName(toQString(utf8));
    }
    std::string accessibleName() const override { return widget_->accessibleName().toStdString(); }
    PixelRect rect() const override {
        const QRect r = widget_->geometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }

  protected:
    Widget* widget_;  // owned by the window
};

// Static left-aligned text without border.
class QtLabel final : public QtControlBase<Control, QLabel> {
  public:
    QtLabel(QWidget* parent, const PixelRect& rect, std::string_view text);
    std::string text() const override { return widget_->text().toStdString(); }
    void setText(std::string_view utf8) override { widget_->setText(toQString(utf8)); }
};

class QtTextField final : public QtControlBase<Control, TextField> {
  public:
    QtTextField(QWidget* parent, const PixelRect& rect, std::string_view text, bool digitsOnly);
    std::string text() const override { return widget_->text().toStdString(); }
    void setText(std::string_view utf8) override;
};

class QtButton final : public QtControlBase<Button, QPushButton> {
  public:
    QtButton(QWidget* parent, const PixelRect& rect, std::string_view text);
    std::string text() const override { return widget_->text().toStdString(); }
    void setText(std::string_view utf8) override { widget_->setText(toQString(utf8)); }
    void onClick(std::function<void()> handler) override;

  private:
    std::function<void()> handler_;
};

class QtCanvas final : public QtControlBase<CanvasBase, PictureCanvas> {
  public:
    QtCanvas(QWidget* parent, const PixelRect& rect);

  protected:
    void repaint() override { widget_->update(); }
    std::string_view lineBreak() const override { return "\n"; }
    void setDescriptionText(const std::string& utf8) override {
        widget_->setAccessibleDescription(toQString(utf8));
    }
    std::string descriptionText() const override {
        return widget_->accessibleDescription().toStdString();
    }
};

// Modal box with one OK button and no owner; returns when the user has closed it.
void showQtMessage(std::string_view title, std::string_view text);

}  // namespace tarvenix
