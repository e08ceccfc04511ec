#pragma once

#include <filesystem>
#include <initializer_list>

#include "preview/AnimationFile.h"

namespace dw::cli {

// What `preview` and `export` write, by the lower-cased extension.
enum class OutputKind { kNone, kGif, kApng, kPng };

OutputKind OutputKindOf(const std::filesystem::path& file);

// Refuses, with the usage status, an output that is one of the command's
// input files (the same device and inode, links followed), which writing
// would replace; 0 when it is none of them.
int RefuseInputAsOutput(const std::filesystem::path& out,
                        std::initializer_list<std::filesystem::path> inputs);

// Writes the frames at ten a second (a PNG takes the first alone) and
// reports it; returns the exit status, 1 when the file cannot be written.
int WriteFrames(FrameSequence& frames, OutputKind kind, const std::filesystem::path& file);

}  // namespace dw::cli
