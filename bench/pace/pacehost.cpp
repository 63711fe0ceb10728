// SPDX-License-Identifier: GPL-3.0-or-later
// The timing host: integration on the job's thread, drawing beside it, hand-off by queued
// calls, the pause through the stop signal.
#include "bench/pace/pacehost.h"

#include <chrono>
#include <string_view>
#include <utility>

#include "platform/rastersurface.h"

namespace tarvenix::pace {

namespace {

// Between two pauses a sight table integrates at most three times; with three snapshots
// the job never waits for the drawing.
constexpr std::size_t snapshotCount = 3;

// Shapes into the pixel buffer; a text's width is that of a narrow fixed-width font.
class ShapesOnlySurface final : public RasterSurface {
  public:
    void text(int, int, std::string_view, Colour, Colour) override {}
    // Counts six pixels per byte of UTF-8, so a character of several bytes measures wider: "abc"
    // gives 18.
    int textWidth(std::string_view utf8) override { return 6 * static_cast<int>(utf8.size()); }
    void usePlotFont() override {}
};

}  // namespace

// All snapshotCount snapshots are put in spare_ before the thread starts, so draw() can take one
// without waiting.
DrawingThread::DrawingThread(const PlotGeometry& geometry, GuiQueue& gui, Shown& shown)
    : geometry_(geometry),
      gui_(gui),
      shown_(shown),
      pool_(PicturePool::create(geometry.canvasWidth, geometry.canvasHeight)) {
    for (std::size_t i = 0; i < snapshotCount; ++i)
        spare_.push_back(std::make_unique<PlotSnapshot>());
    // Started last, so every member run() reads is already built.
    thread_ = std::thread([this] { run(); });
}

DrawingThread::~DrawingThread() {
    finish();
}

// The joinable() check makes a second call, such as the destructor's after an explicit finish(),
// do nothing.
void DrawingThread::finish() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    queued_.notify_one();
    thread_.join();
}

// Takes a spare snapshot, fills it and queues it without waking the drawing thread; handOver()
// wakes it later.
void DrawingThread::draw(const TrajectorySummary& summary, const TrajectoryList& list,
                         double flightPathLength, float V0, std::int32_t Distance) {
    Item item;
    {
        std::unique_lock lock(mutex_);
        // With every snapshot queued or being drawn, the job wakes the drawing thread itself and
        // clears unannounced_, then waits until run() gives a snapshot back.
        if (spare_.empty()) {
            unannounced_ = false;
            queued_.notify_one();
            freed_.wait(lock, [this] { return !spare_.empty(); });
        }
        item.snapshot = std::move(spare_.back());
        spare_.pop_back();
    }
    // Filled outside the lock, so the drawing thread keeps drawing meanwhile.
    takeSnapshot(*item.snapshot, summary, list, flightPathLength, V0, Distance);
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(item));
    unannounced_ = true;
}

// A text uses no snapshot, so it never waits for one.
void DrawingThread::showText(JobField field, std::string text) {
    std::lock_guard lock(mutex_);
    queue_.push_back(Item{nullptr, field, std::move(text)});
    unannounced_ = true;
}

// Notifies only when something was queued since the last wake-up, at most once per pause.
void DrawingThread::handOver() {
    {
        std::lock_guard lock(mutex_);
        if (!unannounced_)
            return;
        unannounced_ = false;
    }
    queued_.notify_one();
}

void DrawingThread::run() {
    ShapesOnlySurface surface;
    Shown* shown = &shown_;
    for (;;) {
        Item item;
        {
            std::unique_lock lock(mutex_);
            // Returns only when the queue is empty and ending_ is set, so finish() first draws
            // everything still queued.
            queued_.wait(lock, [this] { return !queue_.empty() || ending_; });
            if (queue_.empty())
                return;
            item = std::move(queue_.front());
            queue_.pop_front();
        }
        if (!item.snapshot) {
            // Only counted on the GUI thread; the text itself is not drawn.
            gui_.post([shown] { ++shown->texts; });
            continue;
        }
        // Without a buffer from the pool no picture is made, but the snapshot still goes back to
        // spare_.
        std::shared_ptr<std::uint32_t> pixels = pool_->acquire();
        if (pixels) {
            surface.setBuffer({pixels.get(), geometry_.canvasWidth, geometry_.canvasHeight,
                               geometry_.canvasWidth});
            const auto start = std::chrono::steady_clock::now();
            renderPlot(*item.snapshot, geometry_, surface);
            // Written only on this thread; drawingSeconds() reads it after join().
            drawingSeconds_ +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            Picture picture(std::move(pixels), geometry_.canvasWidth, geometry_.canvasHeight,
                            geometry_.canvasWidth);
            gui_.post([shown, picture = std::move(picture)] {
                shown->picture = picture;
                ++shown->pictures;
            });
        }
        {
            std::lock_guard lock(mutex_);
            // Given back after drawing, which lets a draw() blocked on freed_ continue.
            spare_.push_back(std::move(item.snapshot));
        }
        freed_.notify_one();
    }
}

PaceHost::PaceHost(ParameterSet& params, TrajectoryList& trajectory, FlightResults& results,
                   StopSignal& stop, DrawingThread& drawing)
    : params_(params), trajectory_(trajectory), results_(results), stop_(stop), drawing_(drawing) {}

void PaceHost::computeTrajectory() {
    // Checked before integrating, so a stop ends the job without another integration or picture.
    if (stop_.requested())
        throw JobStopped{};
    if (integrations)
        integrations->push_back(params_);
    const TrajectorySummary summary = integrateTrajectory(params_, trajectory_, results_);
    drawing_.draw(summary, trajectory_, results_.flightPathLength, params_.V0, params_.Distance);
}

void PaceHost::pause(int milliseconds) {
    // As in the window: the pause runs from here, the hand-over of the step's picture and
    // texts falls within it.
    const auto start = std::chrono::steady_clock::now();
    // A request of zero or less pauses for no time.
    const auto until = start + std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
    // Wakes the drawing thread first, so this step's picture and texts are drawn and posted during
    // the pause.
    drawing_.handOver();
    const bool slept = stop_.sleepUntil(until);
    pausedMs += milliseconds;
    pausingSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++pauses;
    // The counters already include this pause when a stop cuts it short.
    if (!slept)
        throw JobStopped{};
}

void PaceHost::showText(JobField field, std::string text) {
    drawing_.showText(field, std::move(text));
}

}  // namespace tarvenix::pace
