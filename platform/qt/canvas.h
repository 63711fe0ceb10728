// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas widget: a drawing area with a sunken border that paints the picture its
// canvas control shows. Pictures are drawn elsewhere (on the GUI thread or a job's thread);
// the widget only blits.
#pragma once

#include <QFrame>

#include "platform/toolkit/picture.h"

namespace tarvenix {

class PictureCanvas final : public QFrame {
  public:
    explicit PictureCanvas(QWidget* parent);

    // The picture painted from now on; it must outlive the widget's painting.
    void paintFrom(const Picture* picture) { picture_ = picture; }
    const Picture& picture() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const Picture* picture_ = nullptr;
};

}  // namespace tarvenix
