#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/engine/TLead.h"
#include "input/decode/AviDecompressor.h"
#include "input/decode/AviFile.h"
#include "input/decode/AviFrameCount.h"
#include "input/decode/FrameStatus.h"
#include "input/decode/MemoryRandomAccess.h"
#include "input/decode/ReadAviFrames.h"

namespace {

bool Allowed(const dw::Raster& frame) {
  return frame.Bits() == 24 && dw::Raster::SizeAllowed(frame.Width(), frame.Height());
}

// The frame decoders on the first chunks of the video stream: a stream whose
// frames decode on their own gives each the status its check promises.
void DecodeFrameByFrame(dw::RandomAccess& source) {
  dw::AviFile avi;
  if (avi.Open(source) != dw::kAviOk) return;
  const int chosen = dw::ChooseVideoStream(avi.Streams());
  if (chosen < 0) return;
  const auto stream = static_cast<std::size_t>(chosen);
  if (!dw::DecodesFrameByFrame(avi.Streams()[stream])) return;
  dw::AviDecompressor decompressor;
  if (decompressor.Open(avi.Streams()[stream]) != dw::kFrameOk) return;
  std::vector<std::uint8_t> bytes;
  for (std::uint64_t n = 0; n < 4 && n < avi.Length(stream); ++n) {
    if (avi.ReadFrame(stream, avi.Start(stream) + n, bytes) != dw::kAviOk) continue;
    dw::Raster picture;
    const int status = decompressor.Picture(bytes, picture);
    if (status != decompressor.Check(bytes)) __builtin_trap();
    if (status == dw::kFrameOk && !Allowed(picture)) __builtin_trap();
  }
}

}  // namespace

// The bytes go through the reader the input store decodes AVI blocks with:
// either frames come out, 24-bit pictures of allowed sizes and no more than
// asked for, or a failure does; and through the frame decoders.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dw::MemoryRandomAccess source(std::span<const std::uint8_t>(data, size));
  dw::AviFrameCount(source);
  dw::TLead lead;
  const int first = size > 0 ? 1 + data[size - 1] % 4 : 1;
  const dw::DecodedBlock block = dw::ReadAviFrames(lead, source, first, 3);
  if (block.frames > 3 || (block.frames > 0 && block.status != dw::kBlockOk)) __builtin_trap();
  if (block.frames > 0 && block.frames != lead.BitmapListCount()) __builtin_trap();
  for (int i = 0; i < lead.BitmapListCount(); ++i) {
    if (!Allowed(lead.BitmapListItem(i))) __builtin_trap();
  }
  DecodeFrameByFrame(source);
  return 0;
}
