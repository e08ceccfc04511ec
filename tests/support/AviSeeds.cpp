/*
 * Builds four AVI layouts from the same three streams, a video, an audio and a second video, so
 * the seeds differ only in index kind, frames per part and rec depth.
 */
#include "tests/support/AviSeeds.h"

namespace dw::test {

std::vector<std::pair<std::string, AviLayout>> AviSeeds() {
  AviStreamLayout video = VideoStream(4, 6, 2);
  // One frame without bytes and one of three bytes marked as a delta frame put unusual frames into
  // each seed.
  video.frames[2] = {};
  video.frames[1] = {5, 5, 5};
  video.deltaFrames = {1};
  const AviStreamLayout second = VideoStream(2, 4, 1);
  const AviStreamLayout audio = AudioStream(2);
  std::vector<std::pair<std::string, AviLayout>> seeds;
  const auto add = [&](const char* name, AviIndexKind index, std::size_t framesPerPart,
                       int recDepth) {
    AviLayout layout;
    layout.streams = {video, audio, second};
    layout.index = index;
    layout.framesPerPart = framesPerPart;
    layout.recDepth = recDepth;
    seeds.emplace_back(name, layout);
  };
  add("idx1_relative.avi", AviIndexKind::kLegacyRelative, 0, 0);
  add("idx1_absolute_rec.avi", AviIndexKind::kLegacyAbsolute, 0, 1);
  add("opendml_two_parts.avi", AviIndexKind::kOpenDml, 2, 0);
  add("no_index_two_parts.avi", AviIndexKind::kNone, 2, 1);
  return seeds;
}

}  // namespace dw::test
