#include <cstddef>
#include <cstdint>
#include <span>

#include "input/decode/FfmpegLoader.h"
#include "input/decode/MemoryRandomAccess.h"

// Any bytes either load as 24-bit frames of allowed sizes, at most as many as
// asked for, with no delays or a positive one for each, or give a failure
// with an empty list.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dw::MemoryRandomAccess source(std::span(data, size));
  dw::FfmpegFrameCount(source);
  dw::TLead lead;
  const int first = size > 0 ? 1 + data[0] % 4 : 1;
  const int status = dw::FfmpegLoad(lead, source, first, 3);
  if (status != dw::kFfmpegOk && lead.HasBitmap()) __builtin_trap();
  if (lead.BitmapListCount() > 3) __builtin_trap();
  if (!lead.BitmapDelays.empty() &&
      static_cast<int>(lead.BitmapDelays.size()) != lead.BitmapListCount()) {
    __builtin_trap();
  }
  for (const int delay : lead.BitmapDelays) {
    if (delay <= 0) __builtin_trap();
  }
  for (int i = 0; i < lead.BitmapListCount(); ++i) {
    const dw::Raster& frame = lead.BitmapListItem(i);
    if (frame.Bits() != 24 || !dw::Raster::SizeAllowed(frame.Width(), frame.Height())) {
      __builtin_trap();
    }
  }
  return 0;
}
