#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "input/decode/DecodedPicture.h"

namespace dw {

// The decoder an input file goes to.
enum class InputKind { kBmp, kJpg, kPng, kAvi, kFfmpeg };

// How the input store learns a kind's frame count.
enum class InputFrameCount {
  kOne,       // a still picture: one frame, known from the name alone
  kOneAsked,  // a still picture whose count is still asked of the decoder
  kMany,      // as many as the file holds
};

// Where the open dialog lists a kind.
enum class InputDialogGroup { kStills, kVideos, kAnyFile };

// One input kind: which files it takes and how the program treats them.
struct InputKindInfo {
  InputKind kind;
  // Lower-case, with the dot. The last kind has none: it takes every file
  // the others do not.
  std::vector<std::string_view> extensions;
  // Only the last kind's: the extensions of the pictures and videos it
  // usually reads, which the open dialog's first filter lists beside the
  // other kinds' own.
  std::vector<std::string_view> listedExtensions;
  // The program's own reader of a still picture, or null.
  DecodedPicture (*readStill)(const std::filesystem::path& file);
  InputFrameCount frames;
  // The first line of `probe`.
  std::string_view probeName;
  InputDialogGroup group;
  // What the desktop entry opens with the program.
  std::vector<std::string_view> mimeTypes;
};

// Every input kind, in the open dialog's order; FFmpeg's loader's last.
const std::vector<InputKindInfo>& InputKinds();

// The kind by the file's extension, lower-cased and compared exactly: .bmp,
// .jpg (and JPEG's other names .jpeg, .jpe and .jfif), .png and .avi are the
// program's own decoders'; every other file (.gif, .tif, a name without an
// extension) is FFmpeg's loader's.
const InputKindInfo& InputKindInfoOf(const std::filesystem::path& file);
InputKind InputKindOf(const std::filesystem::path& file);

}  // namespace dw
