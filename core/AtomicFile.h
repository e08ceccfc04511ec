#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/ByteSink.h"

namespace dw {

// Replaces a file as a whole or not at all. The bytes go to a temporary file
// in the target's folder (so that the final rename is atomic), which takes
// the target's place only on Commit; until then, and after any failure, the
// target is exactly as it was and the temporary file is removed.
class AtomicFile : public ByteSink {
 public:
  // What a target that is a symbolic link stands for: the file it points at
  // (a document kept elsewhere) or only the link itself, which the new file
  // then replaces, leaving the file it pointed at as it was.
  enum class Link { kFollow, kReplace };
  // Whether Commit flushes the file to the disk before the rename, or a
  // caller that writes many files flushes them all at once (SyncFileSystemOf)
  // before any of them counts as kept.
  enum class Sync { kOnCommit, kByCaller };

  AtomicFile() = default;
  ~AtomicFile() override;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Starts replacing `target`. False when an existing target is not a
  // regular file or may not be written, or when its folder takes no new
  // file. An existing target's permissions carry over to the new file; a
  // link that is replaced passes on none.
  bool Open(const std::filesystem::path& target, Link link = Link::kFollow,
            Sync sync = Sync::kOnCommit);

  // Bytes are gathered and written in large blocks. Once a block fails,
  // this and every later call report nothing written, and Commit fails.
  std::size_t Write(const std::uint8_t* data, std::size_t size) override;

  // Flushes every byte to the disk (unless the caller does) and renames the
  // file over the target; false, with the target untouched, when either
  // fails.
  bool Commit();

  // The temporary file, for a writer that opens files by name (FFmpeg's
  // muxers): what it writes there before Commit takes the target's place as
  // if written here. Empty while no file is open.
  const std::filesystem::path& TemporaryPath() const { return temp_; }

 private:
  // Writes the gathered bytes to the file.
  bool Flush();
  void Discard();

  int fd_ = -1;
  Sync sync_ = Sync::kOnCommit;
  bool failed_ = false;
  std::vector<std::uint8_t> pending_;
  std::filesystem::path target_;
  std::filesystem::path temp_;
};

// Flushes every file of the file system that holds `path` to the disk; false
// when that fails.
bool SyncFileSystemOf(const std::filesystem::path& path);

}  // namespace dw
