/*
 * Loads the bytes twice, once under each of two file names, then writes each frame that came out
 * to memory and reads it back, trapping unless the picture returns equal. What LoadFrames returns
 * is not looked at: the frames left in the list are what gets checked.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/ByteSink.h"
#include "core/Cfilectl.h"
#include "core/MemoryByteSource.h"
#include "core/engine/TLead.h"

namespace {

class MemorySink : public dw::ByteSink {
 public:
  // Takes all the bytes given and reports them all, so a write here never falls short.
  std::size_t Write(const std::uint8_t* data, std::size_t size) override {
    bytes.insert(bytes.end(), data, data + size);
    return size;
  }
  std::vector<std::uint8_t> bytes;
};

// Every frame that loads must survive being written and read again.
void CheckRoundTrip(dw::CustumFileControl& control, const dw::TLead& list) {
  for (int i = 0; i < list.BitmapListCount(); ++i) {
    const dw::Raster& frame = list.BitmapListItem(i);
    // One control handles the whole list, so its size and depth are set to this frame's before it
    // writes and reads.
    control.Width = frame.Width();
    control.Height = frame.Height();
    control.Bits = frame.Bits();
    MemorySink sink;
    if (control.WriteFrame(frame, sink) != 0) __builtin_trap();
    dw::MemoryByteSource source(sink.bytes.data(), sink.bytes.size());
    dw::TLead again;
    dw::TLead scratch;
    if (control.ReadFrame(source, again, scratch) != 0 || !(again.Bitmap() == frame)) {
      __builtin_trap();
    }
  }
}

}  // namespace

// The bytes go through the loader as a picture file and as an animation file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const char* name : {"input.qml", "input.qma"}) {
    dw::CustumFileControl control;
    control.SetFileName(name);
    dw::MemoryByteSource source(data, size);
    dw::TLead list;
    dw::TLead scratch;
    control.LoadFrames(source, list, scratch);
    CheckRoundTrip(control, list);
  }
  return 0;
}
