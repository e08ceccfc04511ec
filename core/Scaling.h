#pragma once

namespace dw {

// How a picture is scaled to the panel's dots.
enum class Scaling {
  // Each dot takes the source pixel under its centre: sharp, and it lets
  // sensor noise through.
  kNearest,
  // Each dot averages the source pixels it covers, in the share it covers
  // each.
  kArea,
};

}  // namespace dw
