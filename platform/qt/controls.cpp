// SPDX-License-Identifier: GPL-3.0-or-later
// Labels, fields, buttons and canvas at pixel rectangles; the message box.
#include "platform/qt/controls.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace tarvenix {

namespace {

bool allDigits(const QString& text) {
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

QRect toQRect(const PixelRect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

// A control shows with its window, and at once when the window is shown already.
void place(QWidget* widget, const PixelRect& rect) {
    widget->setGeometry(toQRect(rect));
    widget->show();
}

}  // namespace

QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QWidget* widgetOf(const Widget& control) {
    const auto* qt = dynamic_cast<const QtControl*>(&control);
    return qt != nullptr ? qt->widget() : nullptr;
}

TextField::TextField(QWidget* parent, bool digitsOnly)
    : QLineEdit(parent), digitsOnly_(digitsOnly) {}

void TextField::keyPressEvent(QKeyEvent* event) {
    if (digitsOnly_) {
        // Shortcuts (Ctrl+V among them) and editing keys carry no printable text or a
        // control modifier; only printable characters typed as text are refused.
        const QString typed = event->text();
        const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (!shortcut && !typed.isEmpty() && typed.at(0).isPrint() && !allDigits(typed)) {
            event->ignore();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    // Text composed by an input method is typed text too.
    if (digitsOnly_ && !allDigits(event->commitString())) {
        event->ignore();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

QtLabel::QtLabel(QWidget* parent, const PixelRect& rect, std::string_view text)
    : QtControlBase(new QLabel(toQString(text), parent)) {
    widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget_->setFrameStyle(QFrame::NoFrame);
    widget_->setTextFormat(Qt::PlainText);
    place(widget_, rect);
}

QtTextField::QtTextField(QWidget* parent, const PixelRect& rect, std::string_view text,
                         bool digitsOnly)
    : QtControlBase(new TextField(parent, digitsOnly)) {
    setText(text);
    place(widget_, rect);
}

void QtTextField::setText(std::string_view utf8) {
    widget_->setText(toQString(utf8));
    // A new text shows from its start, as the first one does: a long "-45.01" in a narrow
    // field shows its sign, not its end.
    widget_->setCursorPosition(0);
}

QtButton::QtButton(QWidget* parent, const PixelRect& rect, std::string_view text)
    : QtControlBase(new QPushButton(toQString(text), parent)) {
    widget_->setAutoDefault(false);
    QObject::connect(widget_, &QPushButton::clicked, [this] {
        if (handler_)
            handler_();
    });
    place(widget_, rect);
}

void QtButton::onClick(std::function<void()> handler) {
    handler_ = std::move(handler);
}

QtCanvas::QtCanvas(QWidget* parent, const PixelRect& rect)
    : QtControlBase(new PictureCanvas(parent)) {
    widget_->paintFrom(&shownPicture());
    place(widget_, rect);
}

void showQtMessage(std::string_view title, std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, toQString(title), toQString(text), QMessageBox::Ok);
    box.exec();
}

}  // namespace tarvenix
