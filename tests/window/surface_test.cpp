// SPDX-License-Identifier: GPL-3.0-or-later
// The edges of the toolkit's drawing surface that the toolkit test leaves out: texts placed
// at the ends of the int range are clipped, not drawn wrapped round, and a drawing that
// cannot begin (a canvas without width) draws nothing and gives no picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/raster.h"
#include "tests/window/windowtestsupport.h"

namespace tarvenix {

namespace {

std::unique_ptr<PictureSurface> surface(int width, int height) {
    return testing::toolkit().makeSurface(width, height);
}

constexpr std::uint32_t value(Colour c) {
    return raster::pixelValue(c);
}

}  // namespace

TEST(Surface, TextFarOutsideIsClipped) {
    const auto s = surface(50, 20);
    ASSERT_TRUE(s->beginDrawing());
    s->fillRect(0, 0, 50, 20, colours::white);
    s->text(2147483647, 2147483647, "90", colours::black, colours::white);
    s->text(-2147483647 - 1, 3, "1000000000", colours::black, colours::white);
    s->endDrawing();
    const Picture picture = s->takePicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(testing::countPixels(picture, value(colours::white)), 50 * 20);
}

TEST(Surface, DrawingThatCannotBeginDrawsNothing) {
    const auto s = surface(0, 200);
    EXPECT_FALSE(s->beginDrawing());
    s->fillRect(0, 0, 10, 10, colours::black);
    s->text(0, 0, "x", colours::black, colours::white);
    EXPECT_EQ(s->textWidth("x"), 0);
    s->endDrawing();
    EXPECT_TRUE(s->takePicture().isNull());
}

}  // namespace tarvenix
