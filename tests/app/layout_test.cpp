// SPDX-License-Identifier: GPL-3.0-or-later
// The layout scale and the rectangles of the window, every rounding with ties to even.
#include <gtest/gtest.h>

#include <ostream>

#include "app/logic/controltable.h"
#include "app/logic/layout.h"

namespace tarvenix {

void PrintTo(const PixelRect& r, std::ostream* out) {
    *out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace {

TEST(Layout, ScaleFactorsAndCanvasSize) {
    const struct {
        const char* name;
        ScreenSize usable;
        float scaleX;
        float scaleY;
        int canvasWidth;
        int canvasHeight;
    } cases[] = {
        {"design screen", {1024, 768}, 1.0f, 1.0f, 1014, 200},
        {"scaleX 1.25: 1014 x 1.25 = 1267.5 goes to the even 1268",
         {1280, 768},
         1.25f,
         1.0f,
         1268,
         200},
        {"(1137 - 30) / 738 = 1.5 exactly: 300 rows", {1024, 1137}, 1.0f, 1.5f, 1014, 300},
        {"no screen", {0, 0}, 0.0f, static_cast<float>(-30.0 / 738.0), 0, -8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlotGeometry g = layoutGeometry(c.usable);
        EXPECT_EQ(g.scaleX, c.scaleX);
        EXPECT_EQ(g.scaleY, c.scaleY);
        EXPECT_EQ(g.canvasWidth, c.canvasWidth);
        EXPECT_EQ(g.canvasHeight, c.canvasHeight);
    }
}

TEST(Layout, AtTheDesignScreenEveryControlLiesBelowTheCanvasUnscaled) {
    const PlotGeometry g = layoutGeometry({1024, 768});
    EXPECT_EQ(canvasRect(g), (PixelRect{5, 15, 1014, 200}));
    for (const ControlRow& row : controlTable()) {
        if (row.kind == ControlKind::canvas)
            continue;
        EXPECT_EQ(controlRect(g, row.x, row.dy, row.w), (PixelRect{row.x, 200 + row.dy, row.w, 20}))
            << row.name << " " << row.text;
    }
    const ScreenSize client = clientSize({1024, 768});
    EXPECT_EQ(client.width, 1024);
    EXPECT_EQ(client.height, 588);
}

// A usable width of 1280 gives scaleX 1.25: products ending in .5 go to the even pixel.
TEST(Layout, TiesGoToTheEvenPixel) {
    const PlotGeometry g = layoutGeometry({1280, 768});
    EXPECT_EQ(canvasRect(g), (PixelRect{6, 15, 1268, 200}));  // 6.25 and 1267.5
    const struct {
        const char* control;
        int x, dy, w;
        PixelRect expected;
    } cases[] = {
        {"distanz1Field: 530 x 1.25 = 662.5", 530, 70, 40, {662, 270, 50, 20}},
        {"sight1Field: 725", 580, 70, 40, {725, 270, 50, 20}},
        {"unit labels of the density group: 790 x 1.25 = 987.5", 790, 70, 40, {988, 270, 50, 20}},
        {"speichernButton: 18.75 and 100", 15, 340, 80, {19, 540, 100, 20}},
        {"abbrechenButton: 1112.5 and 150", 890, 305, 120, {1112, 505, 150, 20}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controlRect(g, c.x, c.dy, c.w), c.expected) << c.control;
    const ScreenSize client = clientSize({1280, 768});
    EXPECT_EQ(client.width, 1280);
    EXPECT_EQ(client.height, 588);
}

// A usable height of 1137 gives scaleY 1.5 exactly: the canvas is 300 high and odd offsets
// land on x.5, which goes to the even pixel. Only the offset below the canvas is scaled.
TEST(Layout, OnATallScreenOnlyTheOffsetIsScaled) {
    const PlotGeometry g = layoutGeometry({1024, 1137});
    EXPECT_EQ(canvasRect(g), (PixelRect{5, 22, 1014, 300}));  // 22.5
    const struct {
        const char* control;
        int x, dy, w;
        PixelRect expected;
    } cases[] = {
        {"heading \"Parameter\": 300 + 52.5", 15, 35, 60, {15, 352, 60, 30}},
        {"rhoField: 300 + 142.5", 120, 95, 40, {120, 442, 40, 30}},
        {"massField: 300 + 217.5", 120, 145, 40, {120, 518, 40, 30}},
        {"speichernButton: 300 + 510", 15, 340, 80, {15, 810, 80, 30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controlRect(g, c.x, c.dy, c.w), c.expected) << c.control;
}

// The window cannot be resized, so the lowest row of buttons must stay reachable: from a
// usable height of 660 (scaleY 0.85) up, every control lies inside the client area.
TEST(Layout, EveryControlInsideTheClientAreaFromAUsableHeightOf660) {
    for (int h = 660; h <= 4320; ++h) {
        const ScreenSize usable{h * 16 / 9, h};
        const PlotGeometry g = layoutGeometry(usable);
        const ScreenSize client = clientSize(usable);
        for (std::size_t i = 1; i < controlTable().size(); ++i) {  // 0 is the canvas
            const ControlRow& row = controlTable()[i];
            const PixelRect r = controlRect(g, row.x, row.dy, row.w);
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= client.width &&
                        r.y + r.height <= client.height)
                << "height " << h << ", control " << i + 1;
        }
    }
}

}  // namespace
}  // namespace tarvenix
