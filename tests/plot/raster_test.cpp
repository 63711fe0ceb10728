// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel shapes: the exact pixel sets, clipping that matches the unclipped shape, any int
// coordinates.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/raster.h"
#include "testsurface.h"

namespace tarvenix {
namespace {

using plottest::Picture;
// Every test draws in ink on a paper background, so a pixel counts as drawn exactly when it holds
// the ink value.
constexpr Colour ink = colours::black;
constexpr Colour paper = colours::white;

// Both discs follow the pixel rule tested below. For radius 2 that rule is dx²+dy² <= 6, so the
// row at dy = 2 keeps only |dx| <= 1 (three pixels). For radius 3 the limit is 12, so the row at
// dy = 3 keeps |dx| <= 1.
TEST(Raster, DiscsOfTheTwoPlotRadii) {
    Picture small(9, 9, 0, paper);
    raster::filledCircle(small.buffer, 4, 4, 2, ink);
    EXPECT_EQ(small.art(ink), (std::vector<std::string>{
                                  ".........",
                                  ".........",
                                  "...###...",
                                  "..#####..",
                                  "..#####..",
                                  "..#####..",
                                  "...###...",
                                  ".........",
                                  ".........",
                              }));
    Picture large(9, 9, 0, paper);
    raster::filledCircle(large.buffer, 4, 4, 3, ink);
    EXPECT_EQ(large.art(ink), (std::vector<std::string>{
                                  ".........",
                                  "...###...",
                                  "..#####..",
                                  ".#######.",
                                  ".#######.",
                                  ".#######.",
                                  "..#####..",
                                  "...###...",
                                  ".........",
                              }));
}

// A pixel belongs to the disc when dx²+dy² <= r²+r. For integer distances this equals distance < r
// + 1/2, because (r + 1/2)² is r²+r+0.25. A negative radius draws nothing, and radius 0 draws only
// the centre.
TEST(Raster, DiscPixelSetForEveryRadius) {
    for (int r = -1; r <= 40; ++r) {
        Picture p(85, 85, 0, paper);
        raster::filledCircle(p.buffer, 42, 42, r, ink);
        int across = 0;
        for (int y = 0; y < 85; ++y) {
            for (int x = 0; x < 85; ++x) {
                const long dx = x - 42;
                const long dy = y - 42;
                const bool inside = r >= 0 && dx * dx + dy * dy <= long{r} * r + r;
                ASSERT_EQ(p.is(x, y, ink), inside) << "r " << r << " at " << x << "," << y;
                across += y == 42 && inside;
            }
        }
        // The centre row holds 2r+1 pixels: |dx| = r passes since r² <= r²+r, while |dx| = r+1
        // fails since (r+1)² exceeds it.
        EXPECT_EQ(across, r < 0 ? 0 : 2 * r + 1);
    }
}

// From (0,0) to (4,2) the ideal y is exactly 0.5 at x = 1 and 1.5 at x = 3. Both ties round up,
// giving rows 1 and 2. Drawing from the other end must pick the same pixels, so tie rounding
// cannot depend on direction.
TEST(Raster, LineTiesGoTowardTheRightEndEitherWay) {
    for (bool reversed : {false, true}) {
        Picture p(5, 3, 0, paper);
        if (reversed) {
            raster::line(p.buffer, 4, 2, 0, 0, ink);
        } else {
            raster::line(p.buffer, 0, 0, 4, 2, ink);
        }
        EXPECT_EQ(p.art(ink), (std::vector<std::string>{"#....", ".##..", "...##"}));
    }
    // A line whose two ends coincide still sets that one pixel.
    Picture single(3, 3, 0, paper);
    raster::line(single.buffer, 1, 1, 1, 1, ink);
    EXPECT_EQ(single.art(ink), (std::vector<std::string>{"...", ".#.", "..."}));
}

// Every line: one pixel per step along the longer axis, each within half a pixel of the
// ideal line (a tie toward the end with the greater coordinate), both end points, and
// the same pixels drawn from either end.
TEST(Raster, LinesAreBresenhamLinesFromEitherEnd) {
    // The fixed seed repeats the same 400 cases on every run.
    std::mt19937 random(4711);
    std::uniform_int_distribution<int> coordinate(0, 39);
    for (int n = 0; n < 400; ++n) {
        const int x1 = coordinate(random), y1 = coordinate(random);
        const int x2 = coordinate(random), y2 = coordinate(random);
        Picture forward(40, 40, 0, paper);
        Picture backward(40, 40, 0, paper);
        raster::line(forward.buffer, x1, y1, x2, y2, ink);
        raster::line(backward.buffer, x2, y2, x1, y1, ink);
        // Whole buffers are compared, so any stray pixel drawn from only one end also fails.
        ASSERT_EQ(forward.storage, backward.storage) << x1 << "," << y1 << " " << x2 << "," << y2;
        ASSERT_TRUE(forward.is(x1, y1, ink) && forward.is(x2, y2, ink));

        // When |dx| equals |dy| the x axis is taken as major; the pixels of a diagonal are the
        // same either way.
        const bool xMajor = std::abs(x2 - x1) >= std::abs(y2 - y1);
        // Major axis a, minor axis b, from the end with the smaller major coordinate.
        int a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
        int a2 = xMajor ? x2 : y2, b2 = xMajor ? y2 : x2;
        if (a2 < a1) {
            std::swap(a1, a2);
            std::swap(b1, b2);
        }
        int count = 0;
        for (int a = 0; a < 40; ++a) {
            for (int b = 0; b < 40; ++b) {
                if (!forward.is(xMajor ? a : b, xMajor ? b : a, ink))
                    continue;
                ++count;
                ASSERT_TRUE(a >= a1 && a <= a2);
                if (a2 == a1)
                    continue;
                // Twice the minor-axis distance to the ideal line, in units of 1/(a2-a1).
                const long offset = 2L * ((b - b1) * long{a2 - a1} - long{a - a1} * (b2 - b1));
                const long length = a2 - a1;
                const bool towardEnd = (b2 >= b1) ? offset > 0 : offset < 0;
                // The strict bound admits at most one b per major coordinate, and a tie admits
                // only its b2 side. So no column of the major axis can hold two pixels.
                ASSERT_TRUE(std::labs(offset) < length ||
                            (std::labs(offset) == length && towardEnd))
                    << x1 << "," << y1 << " " << x2 << "," << y2 << " pixel " << a << "," << b;
            }
        }
        // With at most one pixel per major coordinate and every pixel inside [a1, a2], this count
        // proves that each major coordinate has exactly one pixel.
        ASSERT_EQ(count, std::abs(a2 - a1) + 1);
    }
}

// A shape clipped to a small picture covers exactly the pixels that the same shape
// covers in a picture large enough to hold it whole.
TEST(Raster, ClippingKeepsThePixelsOfTheWholeShape) {
    // The shift moves the 60 by 40 window to columns 300..359 and rows 300..339 of the large
    // picture. Coordinates from -250 to 300 place shapes beyond every edge of the small picture.
    constexpr int shift = 300;
    std::mt19937 random(99);
    std::uniform_int_distribution<int> coordinate(-250, 300);
    std::uniform_int_distribution<int> size(-20, 120);
    for (int n = 0; n < 300; ++n) {
        const int a = coordinate(random), b = coordinate(random);
        const int c = coordinate(random), d = coordinate(random);
        const int shape = n % 4;
        // A padding of 3 makes the stride 63, so rows carry extra pixels that no shape may reach.
        Picture clipped(60, 40, 3, paper);
        Picture whole(700, 700, 0, paper);
        // Both pictures get the same shape, moved by the offset. The divisions keep circle radii
        // up to 60 and allow negative sizes for lineBySize and fillRect.
        auto draw = [&](const raster::PixelBuffer& buffer, int offset) {
            switch (shape) {
                case 0:
                    raster::line(buffer, a + offset, b + offset, c + offset, d + offset, ink);
                    break;
                case 1:
                    raster::lineBySize(buffer, a + offset, b + offset, c / 2, d / 2, ink);
                    break;
                case 2:
                    raster::filledCircle(buffer, a / 4 + offset, b / 4 + offset, std::abs(c) / 5,
                                         ink);
                    break;
                default:
                    raster::fillRect(buffer, a / 2 + offset, b / 2 + offset, c / 3, d / 3, ink);
            }
        };
        draw(clipped.buffer, 0);
        draw(whole.buffer, shift);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 60; ++x) {
                ASSERT_EQ(clipped.at(x, y), whole.at(x + shift, y + shift))
                    << "shape " << shape << " case " << n << " at " << x << "," << y;
            }
            for (int pad = 60; pad < 63; ++pad) {  // the padding of each row stays untouched
                ASSERT_EQ(clipped.storage[static_cast<std::size_t>(y) * 63 + pad],
                          raster::pixelValue(paper));
            }
        }
    }
}

// Coordinate differences here reach 2^32 - 1, beyond int, yet each expected picture is the exact
// line or shape.
TEST(Raster, ExtremeCoordinatesDrawExactlyAndQuickly) {
    {
        Picture p(50, 50, 0, paper);
        raster::line(p.buffer, INT_MAX, INT_MAX, INT_MIN, INT_MIN, ink);
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x)
                ASSERT_EQ(p.is(x, y, ink), x == y) << x << "," << y;
        }
    }
    {
        // 2^32 - 1 columns, one step down exactly halfway, at column 0.
        Picture p(50, 3, 0, paper);
        // At x = 0 the ideal y is 2^31/(2^32-1), just above a half, so row 1. At x = -1 it is
        // (2^31-1)/(2^32-1), just below a half, so row 0.
        raster::line(p.buffer, INT_MIN, 0, INT_MAX, 1, ink);
        EXPECT_EQ(p.art(ink), (std::vector<std::string>{std::string(50, '.'), std::string(50, '#'),
                                                        std::string(50, '.')}));
    }
    {
        Picture p(3, 50, 0, paper);
        // The same case with the axes swapped: the step to column 1 falls at y = 0, so all 50
        // visible rows show column 1.
        raster::line(p.buffer, 0, INT_MIN, 1, INT_MAX, ink);
        for (int y = 0; y < 50; ++y)
            EXPECT_EQ(p.art(ink)[y], ".#.");
    }
    {
        // Every shape here misses the picture, so it must stay entirely paper. The far ends of
        // these shapes cannot be held in int; for example, INT_MAX + INT_MAX - 1 for the second
        // line.
        Picture p(20, 20, 0, paper);
        raster::line(p.buffer, INT_MIN, INT_MAX, INT_MAX, INT_MAX - 5, ink);  // passes below
        raster::lineBySize(p.buffer, INT_MAX, 0, INT_MAX, 1, ink);            // right of it
        raster::lineBySize(p.buffer, INT_MIN, 5, INT_MAX, 1, ink);            // ends at x = -2
        raster::fillRect(p.buffer, INT_MAX - 1, 0, INT_MAX, 5, ink);
        raster::fillRect(p.buffer, INT_MIN, INT_MIN, INT_MAX, INT_MAX, ink);  // ends at -2
        raster::filledCircle(p.buffer, INT_MIN, INT_MIN, INT_MAX, ink);
        raster::filledCircle(p.buffer, INT_MAX, 10, 5, ink);
        EXPECT_EQ(p.art(paper), std::vector<std::string>(20, std::string(20, '#')));
    }
    {
        Picture p(20, 20, 0, paper);
        // This fillRect covers -1..INT_MAX-2 in both axes, which fills the whole picture. The
        // paper line then clears row 3 only.
        raster::fillRect(p.buffer, -1, -1, INT_MAX, INT_MAX, ink);
        raster::lineBySize(p.buffer, -5, 3, INT_MAX, 1, paper);
        for (int x = 0; x < 20; ++x)
            EXPECT_TRUE(p.is(x, 3, paper) && p.is(x, 2, ink));
        Picture disc(20, 20, 0, paper);
        raster::filledCircle(disc.buffer, 10, 10, INT_MAX, ink);
        EXPECT_EQ(disc.art(ink), std::vector<std::string>(20, std::string(20, '#')));
    }
}

// As the cases show, lineBySize ends at x + w - 1 for a positive size and at x + w + 1 for a
// negative one. For (10,5,-4,-1) that gives (7,5). A zero size in either axis draws nothing.
TEST(Raster, LineBySizeAndRectangleSizes) {
    auto lineBySize = [](int x, int y, int w, int h) {
        Picture p(12, 6, 0, paper);
        raster::lineBySize(p.buffer, x, y, w, h, ink);
        return p.art(ink);
    };
    auto line = [](int x1, int y1, int x2, int y2) {
        Picture p(12, 6, 0, paper);
        raster::line(p.buffer, x1, y1, x2, y2, ink);
        return p.art(ink);
    };
    const auto empty = std::vector<std::string>(6, std::string(12, '.'));
    EXPECT_EQ(lineBySize(2, 3, 0, 2), empty);
    EXPECT_EQ(lineBySize(2, 3, 5, 0), empty);
    EXPECT_EQ(lineBySize(2, 3, 5, 1), line(2, 3, 6, 3));
    EXPECT_EQ(lineBySize(1, 2, 11, 2), line(1, 2, 11, 3));  // a grid line: (1, y) to (W, y+1)
    EXPECT_EQ(lineBySize(10, 5, -4, -1), line(10, 5, 7, 5));
    EXPECT_EQ(lineBySize(3, 4, 1, -3), line(3, 4, 3, 2));

    Picture p(6, 4, 0, paper);
    // Negative or zero sizes draw nothing for fillRect, unlike lineBySize. The first rectangle
    // spans columns -2..1, so only columns 0 and 1 appear. The last one sets the single pixel
    // (5,3).
    raster::fillRect(p.buffer, -2, 1, 4, 2, ink);
    raster::fillRect(p.buffer, 4, 0, 0, 3, ink);
    raster::fillRect(p.buffer, 4, 0, 2, -3, ink);
    raster::fillRect(p.buffer, 5, 3, 1, 1, ink);
    EXPECT_EQ(p.art(ink), (std::vector<std::string>{"......", "##....", "##....", ".....#"}));
}

TEST(Raster, BufferFromBytesAndPixelLayout) {
    std::vector<std::uint32_t> storage(std::size_t{4} * 3, 0);
    // A stride of 16 bytes gives 4 pixels per row for 3 visible columns. Width 5 is clipped to
    // those 3 columns, and the fourth pixel of each row stays 0. The colour is stored as 0xFF,
    // then red, green and blue.
    const auto buffer = raster::PixelBuffer::fromBytes(storage.data(), 3, 3, 16);
    EXPECT_EQ(buffer.stride, 4);
    raster::fillRect(buffer, 0, 1, 5, 1, {0x12, 0x34, 0x56});
    EXPECT_EQ(storage, (std::vector<std::uint32_t>{0, 0, 0, 0, 0xFF123456u, 0xFF123456u,
                                                   0xFF123456u, 0, 0, 0, 0, 0}));
    // A default PixelBuffer has no pixels, and fillRect on it must not write anywhere.
    raster::fillRect({}, 0, 0, 5, 5, ink);  // no pixels: nothing to do
}

}  // namespace
}  // namespace tarvenix
