#pragma once

// Clips made with FFmpeg's own encoders through the `ffmpeg` command, as
// phones and cameras write them, once per run of a benchmark program.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/InputBench.h"

namespace dw::bench {

struct Clip {
  const char* name;
  // The `ffmpeg` arguments between the input and the output file.
  const char* source;
  const char* encode;
  double memoryGoalMB;
};

// The clip in the benchmark's own folder; null when it cannot be made.
inline const std::filesystem::path* MadeClip(const Clip& clip) {
  static std::map<std::string, std::filesystem::path> made;
  const auto [entry, fresh] = made.try_emplace(clip.name);
  if (fresh) {
    const std::filesystem::path file = Folder() / clip.name;
    const std::string command = std::string("ffmpeg -v error -nostdin -y -f lavfi -i ") +
                                clip.source + " " + clip.encode + " " + file.string();
    if (std::system(command.c_str()) == 0) entry->second = file;
  }
  return entry->second.empty() ? nullptr : &entry->second;
}

}  // namespace dw::bench
