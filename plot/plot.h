// SPDX-License-Identifier: GPL-3.0-or-later
// computeTrajectory and renderPlot: one integration and its drawing on the canvas.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "flight/parameters.h"
#include "flight/trajectory.h"
#include "platform/drawingsurface.h"

namespace tarvenix {

// Canvas size, layout scale and the font of the result lines, fixed at start-up.
struct PlotGeometry {
    std::int32_t canvasWidth = 0;   // pixels
    std::int32_t canvasHeight = 0;  // pixels
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    // The tick labels keep the font a drawing starts with; the result lines switch to this.
    FontDescription plotFont;
};

// The eight result lines in row order ("VØ ...", "Vmax ...", ... "Flugbahnweg ...").
using ResultLines = std::array<std::string, 8>;

// The eight result lines of one integration.
ResultLines resultLines(const TrajectorySummary& summary, double flightPathLength, float V0,
                        std::int32_t Distance);

// Redraws the whole canvas from the list and summary of the last integration. When the
// drawing cannot begin nothing is drawn. Returns the result lines either way.
// A Distance of 0 or less draws the background, the grid and the result lines only. The
// time taken is bounded whatever the inputs: repeated ticks, grid lines and dots on the
// same pixels are drawn once, and a crowded tick label is left out when a later label
// has the very same box; the picture is that of drawing every label in order, each over
// the ones before it.
ResultLines renderPlot(const TrajectorySummary& summary, const TrajectoryList& list,
                       double flightPathLength, float V0, std::int32_t Distance,
                       const PlotGeometry& geometry, DrawingSurface& surface);

// Where one trajectory point starts: all that a drawing uses of it.
struct PlotPoint {
    double x;  // m
    double y;  // m
};

// What one drawing needs of an integration, copied out of the list, so that the picture
// can be drawn on another thread while the next integration rewrites the list.
struct PlotSnapshot {
    TrajectorySummary summary;
    std::vector<PlotPoint> points;
    double flightPathLength = 0.0;  // m
    float V0 = 0.0f;
    std::int32_t Distance = 0;
};

// Fills `snapshot`; its point storage is kept from one copy to the next.
void takeSnapshot(PlotSnapshot& snapshot, const TrajectorySummary& summary,
                  const TrajectoryList& list, double flightPathLength, float V0,
                  std::int32_t Distance);

// The same drawing as from the list the snapshot was taken of, pixel for pixel.
ResultLines renderPlot(const PlotSnapshot& snapshot, const PlotGeometry& geometry,
                       DrawingSurface& surface);

// The one way the program runs the flight model: integrate, then draw.
ResultLines computeTrajectory(const ParameterSet& params, TrajectoryList& list,
                              FlightResults& results, const PlotGeometry& geometry,
                              DrawingSurface& surface);

}  // namespace tarvenix
