// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's drawing surface and canvas: shapes exactly the raster shapes every surface
// shares, a text's box filled with its back colour, texts far outside clipped, a picture of
// its own for every drawing, no picture from a drawing that cannot begin, and a canvas that
// keeps its picture and description.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster.h"
#include "platform/rastersurface.h"
#include "tests/window/windowtestsupport.h"

namespace tarvenix {

namespace {

// The raster shapes on a plain buffer; this test draws no text on it.
class ShapesOnly final : public RasterSurface {
  public:
    using RasterSurface::RasterSurface;
    void text(int, int, std::string_view, Colour, Colour) override {}
    int textWidth(std::string_view) override { return 0; }
    void usePlotFont() override {}
};

// The same shapes, clipped at every edge, through any surface.
void drawShapes(DrawingSurface& s) {
    s.fillRect(0, 0, 64, 48, colours::white);
    s.fillRect(-5, -5, 12, 9, colours::black);
    s.fillRect(60, 40, 100, 100, colours::red);
    s.line(3, 44, 61, 2, colours::black);
    s.line(-20, 10, 90, 30, colours::green);
    s.lineBySize(1, 20, 64, 2, colours::black);
    s.lineBySize(30, 30, 0, 5, colours::red);
    s.filledCircle(10, 30, 2, colours::red);
    s.filledCircle(63, 0, 3, colours::green);
    s.filledCircle(-2, 47, 3, colours::red);
    s.line(2147483647, 5, -2147483647 - 1, 9, colours::black);
}

std::unique_ptr<PictureSurface> surface(int width, int height) {
    return testing::toolkit().makeSurface(width, height, testing::programPlotFonts());
}

constexpr std::uint32_t value(Colour c) {
    return raster::pixelValue(c);
}

// A picture of one colour, as a job would hand one over.
Picture filled(int width, int height, Colour c) {
    std::shared_ptr<std::uint32_t> pixels(new std::uint32_t[std::size_t(width) * height],
                                          std::default_delete<std::uint32_t[]>());
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i)
        pixels.get()[i] = value(c);
    return Picture(pixels, width, height, width);
}

}  // namespace

TEST(Surface, ShapesAreTheRasterShapes) {
    constexpr int w = 64;
    constexpr int h = 48;
    const auto s = surface(w, h);
    ASSERT_TRUE(s->beginDrawing());
    drawShapes(*s);
    s->endDrawing();
    const Picture picture = s->takePicture();
    ASSERT_FALSE(picture.isNull());

    std::vector<std::uint32_t> pixels(std::size_t(w) * h, 0);
    const Picture reference(
        std::shared_ptr<const std::uint32_t>(pixels.data(), [](const std::uint32_t*) {}), w, h, w);
    ShapesOnly shapes(raster::PixelBuffer{pixels.data(), w, h, w});
    ASSERT_TRUE(shapes.beginDrawing());
    drawShapes(shapes);
    EXPECT_TRUE(samePixels(picture, reference)) << testing::firstDifference(picture, reference);
}

// The text's box, as wide as its text width, is filled with the back colour under the
// glyphs; the pixels beside it keep what was there.
TEST(Surface, TextFillsItsBoxWithTheBackColour) {
    const auto s = surface(200, 60);
    ASSERT_TRUE(s->beginDrawing());
    s->fillRect(0, 0, 200, 60, colours::red);
    s->usePlotFont();
    const int width = s->textWidth("Ymax");
    s->text(10, 5, "Ymax", colours::black, colours::white);
    s->endDrawing();
    const Picture picture = s->takePicture();
    ASSERT_GT(width, 10);
    int dark = 0;  // glyph pixels, smoothed at their edges
    for (int x = 10; x < 10 + width; ++x) {
        EXPECT_NE(picture.at(x, 5), value(colours::red)) << x;  // the box's top row
        for (int y = 5; y < 15; ++y)
            dark += (picture.at(x, y) & 0xFFu) < 128;  // blue channel of black on white
    }
    EXPECT_GT(dark, 10);
    for (int y = 5; y < 15; ++y) {
        EXPECT_EQ(picture.at(9, y), value(colours::red)) << y;
        EXPECT_EQ(picture.at(10 + width, y), value(colours::red)) << y;
    }
    EXPECT_EQ(picture.at(10, 4), value(colours::red));
}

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

TEST(Surface, EveryDrawingHasAPictureOfItsOwn) {
    const auto s = surface(8, 8);
    ASSERT_TRUE(s->beginDrawing());
    s->fillRect(0, 0, 8, 8, colours::red);
    s->endDrawing();
    const Picture first = s->takePicture();
    ASSERT_TRUE(s->beginDrawing());
    s->fillRect(0, 0, 8, 8, colours::green);
    s->endDrawing();
    const Picture second = s->takePicture();
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(first.at(4, 4), value(colours::red));
    EXPECT_EQ(second.at(4, 4), value(colours::green));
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

// A null picture keeps the one shown; the description is kept line by line.
TEST(Canvas, KeepsItsPictureAndDescription) {
    testing::WindowUnderTest t;
    ASSERT_TRUE(t.window);
    Canvas& canvas = *t.w().plotCanvas;
    const Picture red = filled(1014, 200, colours::red);
    canvas.setPicture(red);
    canvas.setPicture(Picture());
    ASSERT_FALSE(canvas.picture().isNull());
    EXPECT_TRUE(samePixels(canvas.picture(), red));
    // Shown without a copy of its pixels.
    EXPECT_EQ(canvas.picture().pixels(), red.pixels());
    std::vector<std::string> lines(8);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i] = "line " + std::to_string(i) + " Ø ²";
    canvas.setDescription(lines);
    EXPECT_EQ(canvas.description(), lines);
}

}  // namespace tarvenix
