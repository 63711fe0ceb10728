// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas widget: a drawing area with a sunken border that shows the last finished
// picture. Pictures are drawn elsewhere (on the GUI thread or a job's thread); the widget
// only blits.
#pragma once

#include <QFrame>
#include <span>
#include <string>
#include <vector>

#include "platform/toolkit/picture.h"

namespace tarvenix {

class PictureCanvas final : public QFrame {
  public:
    explicit PictureCanvas(QWidget* parent);

    // Shows a new picture; a null picture (a drawing that could not begin) keeps the old one.
    void setPicture(Picture picture);
    const Picture& picture() const { return picture_; }

    // What a screen reader reads instead of the pixels, one text per line.
    void setDescription(std::span<const std::string> lines);
    const std::vector<std::string>& description() const { return description_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Picture picture_;
    std::vector<std::string> description_;
};

}  // namespace tarvenix
