#pragma once

#include <filesystem>

#include "preview/AnimationFile.h"

namespace dw::cli {

// What `preview` and `export` write, by the lower-cased extension.
enum class OutputKind { kNone, kGif, kApng, kPng };

OutputKind OutputKindOf(const std::filesystem::path& file);

// Writes the frames at ten a second (a PNG takes the first alone) and
// reports it; returns the exit status, 1 when the file cannot be written.
int WriteFrames(FrameSequence& frames, OutputKind kind, const std::filesystem::path& file);

}  // namespace dw::cli
