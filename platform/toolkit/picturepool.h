// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel buffers for the canvas pictures, reused. A job draws hundreds of pictures in a row;
// each buffer comes back here when the window lets go of its picture, instead of the
// allocator mapping and clearing a fresh megabyte every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tarvenix {

class PicturePool : public std::enable_shared_from_this<PicturePool> {
  public:
    // Buffers of width x height pixels, rows packed; keep it in a shared_ptr (the buffers
    // lent out hold it alive).
    static std::shared_ptr<PicturePool> create(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    // A buffer (pixels undefined); null when no memory is left. It returns to the pool
    // when the last owner lets go of it, on whichever thread that happens.
    std::shared_ptr<std::uint32_t> acquire();

    std::size_t idleBuffers();

  private:
    PicturePool(int width, int height) : width_(width), height_(height) {}
    void giveBack(std::uint32_t* pixels);

    int width_;
    int height_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<std::uint32_t[]>> idle_;
};

}  // namespace tarvenix
