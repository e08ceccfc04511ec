#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/engine/Raster.h"
#include "core/engine/TLead.h"
#include "input/CourseFrames.h"
#include "input/DefaultFrameSource.h"
#include "input/Framectl.h"
#include "input/InputStatus.h"
#include "input/InputStoreFrames.h"

namespace dw::cli {

// Input files held in a store of their own, so that their frames decode as
// the input page decodes them: in windows of 100 frames, with FFmpeg's loader's
// loader for what the program's own decoders leave.
class InputFile {
 public:
  // Empties the store and adds `file`.
  int Open(const std::filesystem::path& file);
  // Adds `file` after the files added so far (add all before reading any
  // frame), its frames numbered on from theirs, as the input page adds one
  // file after another: kInputOk, or the status of the add command's decode
  // test naming why the file was refused (kInputUnreadable when it is
  // missing, no regular file or cannot be read), or the store's. The
  // commands stop at a refused file.
  int Add(const std::filesystem::path& file);
  // As Add, for frames read only through Course(): the file is tested and
  // counted, and its first window left undecoded.
  int AddForCourse(const std::filesystem::path& file);
  // Why the last Open or Add refused its file, in plain words.
  std::string_view Cause() const { return cause_; }

  // The frames of all files added.
  int FrameCount() const { return store_.TotalFrames(); }
  // Frame `number` (1-based); an empty picture when the number lies outside
  // the frames or that frame does not decode.
  // It stays until the next frame is asked for.
  const Raster& Frame(int number) { return frames_.Frame(number); }
  // The same frames for a generation.
  InputFrames& Frames() { return frames_; }
  // The same frames read without windows, for a generation that reads a
  // few frames across a long span.
  InputFrames& Course() { return course_; }
  // Why frame `number`, within the frames, came out empty: its window did
  // not fit in memory (kInputOutOfMemory), or its file is damaged from a
  // frame on, found by decoding frames before it and named in the cause
  // (kInputNoPicture).
  struct Failure {
    int status = kInputNoPicture;
    // The input file the frame belongs to.
    std::filesystem::path file;
    std::string cause;
  };
  Failure FrameFailure(int number);

 private:
  // Add, decoding the store's first window when `decodeWindow` is set.
  int Add(const std::filesystem::path& file, bool decodeWindow);

  DefaultFrameSource decoder_;
  TFrameControl store_{decoder_};
  InputStoreFrames frames_{store_};
  CourseFrames course_{store_, decoder_};
  // The decode test's frame, until the store takes it over.
  TLead tested_;
  std::string_view cause_;
};

}  // namespace dw::cli
