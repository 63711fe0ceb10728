// SPDX-License-Identifier: GPL-3.0-or-later
// The Win32 toolkit itself, for those who need more of it than the toolkit layer offers:
// the window tests' driver pumps its event loop.
#pragma once

#include <memory>
#include <string_view>

#include "platform/toolkit/toolkit.h"
#include "platform/win32/accessiblenames.h"
#include "platform/win32/eventloop.h"

namespace tarvenix::win32 {

class Win32Toolkit final : public Toolkit {
  public:
    Win32Toolkit();
    ~Win32Toolkit() override = default;
    Win32Toolkit(const Win32Toolkit&) = delete;
    Win32Toolkit& operator=(const Win32Toolkit&) = delete;

    ScreenSize usableScreen() override;
    FontDescription loadFont(std::string_view face, int points, bool bold) override;
    std::unique_ptr<Window> openWindow(int x, int y, ScreenSize client, std::string_view title,
                                       const FontDescription& controlFont) override;
    void showMessage(std::string_view title, std::string_view text) override;
    std::unique_ptr<GuiQueue> makeQueue() override;
    std::unique_ptr<PictureSurface> makeSurface(int width, int height) const override;
    void run() override { loop_.run(); }
    void quit() override { loop_.quit(); }

    EventLoop& eventLoop() { return loop_; }

  private:
    EventLoop loop_;
    // Outlives every window, whose controls clear their names in it.
    AccessibleNames names_;
};

}  // namespace tarvenix::win32
