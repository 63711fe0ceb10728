// SPDX-License-Identifier: GPL-3.0-or-later
// A finished canvas picture: 0xFFRRGGBB pixels that nobody draws on again, shared by
// whoever shows or compares it, and freed on whichever thread lets go of it last.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tarvenix {

class Picture {
  public:
    Picture() = default;
    // `pixels` holds height rows of `stride` pixels each; its deleter decides where the
    // memory goes (a pool takes it back).
    Picture(std::shared_ptr<const std::uint32_t> pixels, std::int32_t width, std::int32_t height,
            std::ptrdiff_t stride)
        : pixels_(std::move(pixels)), width_(width), height_(height), stride_(stride) {}

    bool isNull() const { return pixels_ == nullptr; }
    std::int32_t width() const { return width_; }      // pixels
    std::int32_t height() const { return height_; }    // pixels
    std::ptrdiff_t stride() const { return stride_; }  // pixels from one row to the next
    const std::uint32_t* pixels() const { return pixels_.get(); }
    std::uint32_t at(std::int32_t x, std::int32_t y) const {
        return pixels_.get()[y * stride_ + x];
    }

    // The same size and the same pixels.
    friend bool samePixels(const Picture& a, const Picture& b);

  private:
    std::shared_ptr<const std::uint32_t> pixels_;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::ptrdiff_t stride_ = 0;
};

bool samePixels(const Picture& a, const Picture& b);

}  // namespace tarvenix
