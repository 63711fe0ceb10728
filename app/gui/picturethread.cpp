// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing thread of a job: snapshots and texts in, pictures and texts out in their order.
#include "app/gui/picturethread.h"

#include <system_error>
#include <utility>

namespace tarvenix {

namespace {

// A search hands over at each of its pauses. Between two pauses a sight table makes at most
// three integrations (the last step of one search, the table's own for the next distance,
// the first step of the next search), so with three snapshots it never waits for one.
constexpr std::size_t snapshotCount = 3;

}  // namespace

PictureThread::PictureThread(const PlotGeometry& geometry, const Toolkit& toolkit,
                             JobReceiver& receiver)
    : geometry_(geometry), toolkit_(toolkit), receiver_(receiver) {
    // All the snapshots now, so that handing one back never allocates.
    spare_.reserve(snapshotCount);
    for (std::size_t i = 0; i < snapshotCount; ++i)
        spare_.push_back(std::make_unique<PlotSnapshot>());
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // running() stays false: the job draws for itself.
    }
}

PictureThread::~PictureThread() {
    finish();
}

void PictureThread::draw(const TrajectorySummary& summary, const TrajectoryList& list,
                         double flightPathLength, float V0, std::int32_t Distance) {
    Item item;
    {
        std::unique_lock lock(mutex_);
        if (spare_.empty()) {
            // The snapshots wait in the queue: the drawing thread must have them to give
            // them back.
            unannounced_ = false;
            queued_.notify_one();
            freed_.wait(lock, [this] { return !spare_.empty(); });
        }
        item.snapshot = std::move(spare_.back());
        spare_.pop_back();
    }
    try {
        takeSnapshot(*item.snapshot, summary, list, flightPathLength, V0, Distance);
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(item));
        unannounced_ = true;
    } catch (...) {
        // Out of memory: the snapshot goes back (a queue that failed to grow left the item
        // untouched), or a later drawing would wait for it for ever.
        std::lock_guard lock(mutex_);
        spare_.push_back(std::move(item.snapshot));
        throw;
    }
}

void PictureThread::showText(JobField field, std::string text) {
    std::lock_guard lock(mutex_);
    queue_.push_back(Item{nullptr, field, std::move(text)});
    unannounced_ = true;
}

void PictureThread::handOver() {
    {
        std::lock_guard lock(mutex_);
        if (!unannounced_)
            return;
        unannounced_ = false;
    }
    queued_.notify_one();
}

void PictureThread::finish() {
    end(false);
}

void PictureThread::abandon() {
    end(true);
}

void PictureThread::end(bool dropQueued) {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        if (dropQueued)
            queue_.clear();
    }
    queued_.notify_one();
    thread_.join();
}

void PictureThread::run() {
    // The surface and its fonts belong to this thread.
    std::unique_ptr<PictureSurface> surface;
    try {
        surface = toolkit_.makeSurface(geometry_.canvasWidth, geometry_.canvasHeight);
    } catch (...) {
        // Out of memory: no surface, so every picture below is drawn into nothing.
    }
    JobReceiver* receiver = &receiver_;
    for (;;) {
        Item item;
        {
            std::unique_lock lock(mutex_);
            // Awake, it takes whatever is queued; only the waking is left to the hand-over.
            queued_.wait(lock, [this] { return !queue_.empty() || ending_; });
            if (queue_.empty())
                return;
            item = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            if (item.snapshot) {
                if (surface) {
                    ResultLines lines = renderPlot(*item.snapshot, geometry_, *surface);
                    receiver->queue().post(
                        [receiver, picture = surface->takePicture(), lines = std::move(lines)] {
                            receiver->takePicture(picture, lines);
                        });
                }
            } else {
                receiver->queue().post([receiver, field = item.field, text = std::move(item.text)] {
                    receiver->takeText(field, text);
                });
            }
        } catch (...) {
            // Out of memory: this picture or text is lost, the job and the next ones go on.
        }
        if (item.snapshot) {
            {
                std::lock_guard lock(mutex_);
                spare_.push_back(std::move(item.snapshot));
            }
            freed_.notify_one();
        }
    }
}

}  // namespace tarvenix
