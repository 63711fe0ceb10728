// SPDX-License-Identifier: GPL-3.0-or-later
// Lending pixel buffers to pictures and taking them back.
#include "platform/toolkit/picturepool.h"

#include <algorithm>
#include <new>

#include "platform/toolkit/picture.h"

namespace tarvenix {

namespace {

// More idle buffers than a picture on screen and one being drawn are never needed.
constexpr std::size_t maxIdle = 3;

}  // namespace

bool samePixels(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.isNull() != b.isNull())
        return false;
    for (std::int32_t y = 0; y < a.height(); ++y) {
        const std::uint32_t* rowA = a.pixels() + y * a.stride();
        const std::uint32_t* rowB = b.pixels() + y * b.stride();
        if (!std::equal(rowA, rowA + a.width(), rowB))
            return false;
    }
    return true;
}

std::shared_ptr<PicturePool> PicturePool::create(int width, int height) {
    return std::shared_ptr<PicturePool>(new PicturePool(width, height));
}

std::shared_ptr<std::uint32_t> PicturePool::acquire() {
    if (width_ <= 0 || height_ <= 0)
        return nullptr;
    std::unique_ptr<std::uint32_t[]> pixels;
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            pixels = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!pixels) {
        const auto count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
        pixels.reset(new (std::nothrow) std::uint32_t[count]);
        if (!pixels)
            return nullptr;
    }
    // On a failed control block the deleter has already given the buffer back.
    std::uint32_t* raw = pixels.release();
    try {
        return std::shared_ptr<std::uint32_t>(
            raw, [pool = shared_from_this()](std::uint32_t* p) { pool->giveBack(p); });
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

std::size_t PicturePool::idleBuffers() {
    std::lock_guard lock(mutex_);
    return idle_.size();
}

void PicturePool::giveBack(std::uint32_t* raw) {
    std::unique_ptr<std::uint32_t[]> pixels(raw);
    std::lock_guard lock(mutex_);
    if (idle_.size() < maxIdle) {
        try {
            idle_.push_back(std::move(pixels));
        } catch (const std::bad_alloc&) {
            // Freed instead of kept.
        }
    }
}

}  // namespace tarvenix
