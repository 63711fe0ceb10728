// SPDX-License-Identifier: GPL-3.0-or-later
// What every toolkit's canvas does the same way: it keeps the last picture it was given
// (a null one keeps the old), and hands the result lines to the screen reader as one text
// of lines. A toolkit supplies the repaint and the text its accessibility layer reads.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/toolkit/toolkit.h"

namespace tarvenix {

class CanvasBase : public Canvas {
  public:
    void setPicture(Picture picture) final;
    Picture picture() const final { return picture_; }
    void setDescription(std::span<const std::string> lines) final;
    // Read back from the text the screen reader is given.
    std::vector<std::string> description() const final;

  protected:
    // The picture to paint.
    const Picture& shownPicture() const { return picture_; }
    // The picture changed: paint it soon.
    virtual void repaint() = 0;
    // The line break of the system's texts.
    virtual std::string_view lineBreak() const = 0;
    virtual void setDescriptionText(const std::string& utf8) = 0;
    virtual std::string descriptionText() const = 0;

  private:
    Picture picture_;
};

}  // namespace tarvenix
