#pragma once

#include <cstdint>
#include <vector>

#include "core/engine/Raster.h"

namespace dw {

// A picture's colours as channel bytes, row by row: one a pixel (a grey
// picture's level, read from the red component) or three (R, G, B). Where
// the picture's own bytes already are those channels they are used in
// place, so the plane must not outlive the picture; otherwise the picture
// is widened through its palette.
class ChannelPlane {
 public:
  // `channels` is 1 or 3.
  ChannelPlane(const Raster& source, int channels);
  ChannelPlane(const ChannelPlane&) = delete;
  ChannelPlane& operator=(const ChannelPlane&) = delete;

  int Channels() const { return channels_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::uint8_t* Row(int y) const {
    return data_ + static_cast<std::size_t>(y) * width_ * channels_;
  }

 private:
  int channels_;
  int width_;
  int height_;
  std::vector<std::uint8_t> storage_;
  const std::uint8_t* data_ = nullptr;
};

}  // namespace dw
