#include "input/DefaultFrameSource.h"

#include "input/decode/CountInputFrames.h"
#include "input/decode/DecodeBlock.h"
#include "input/decode/EngineLoader.h"

namespace dw {

DecodedBlock DefaultFrameSource::DecodeBlock(TLead& target, const std::filesystem::path& file,
                                             int first, int count) {
  return dw::DecodeBlock(target, file, first, count);
}

int DefaultFrameSource::EngineLoad(TLead& target, const std::filesystem::path& file, int firstPage,
                                   int pages) {
  return dw::EngineLoad(target, file, firstPage, pages);
}

int DefaultFrameSource::CountInputFrames(const std::filesystem::path& file) {
  return dw::CountInputFrames(file);
}

}  // namespace dw
