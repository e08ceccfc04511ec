#include "core/PngFolder.h"

#include <unistd.h>

#include <atomic>
#include <system_error>
#include <vector>

#include "core/PngWriter.h"

namespace dw {

namespace fs = std::filesystem;

namespace {

constexpr int kNameAttempts = 100;
// Of the folder's name, so much is kept in the working folder's that a name
// near the file system's limit of 255 bytes still leaves room for the rest.
constexpr std::size_t kNameKept = 200;

// Creates a hidden folder of its own in `where`, unique within this
// process; other processes are kept apart by creating it only where none is.
fs::path MakeWorkingFolder(const fs::path& where, const std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const fs::path candidate =
        where / ("." + name.substr(0, kNameKept) + "." + std::to_string(getpid()) + "." +
                 std::to_string(counter++) + ".part");
    std::error_code error;
    if (fs::create_directory(candidate, error)) return candidate;
    if (error) break;
  }
  return {};
}

// The folders from `folder` up that do not exist yet, deepest first.
std::vector<fs::path> MissingFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path at = folder; !at.empty() && !fs::exists(at, error) && !error;
       at = at.parent_path()) {
    missing.push_back(at);
    if (at == at.parent_path()) break;
  }
  return missing;
}

}  // namespace

std::string_view PngFolderStatusText(int status) {
  switch (status) {
    case kPngFolderOk:
      return "success";
    case kPngFolderNoFolder:
      return "is no folder";
    case kPngFolderCannotMake:
      return "the folder cannot be created";
    case kPngFolderCannotWrite:
      return "cannot be written; no picture was left in the folder";
    case kPngFolderCannotPlace:
      return "cannot be moved into the folder";
    default:
      return "unknown error";
  }
}

PngFolderResult WritePngFolder(const fs::path& folder, int count,
                               const std::function<Raster(int)>& picture,
                               const std::function<std::string(int)>& name) {
  // "out/" names the folder "out".
  const fs::path target = folder.has_filename() ? folder : folder.parent_path();
  std::error_code error;
  const fs::file_status found = fs::status(target, error);
  const bool existed = fs::is_directory(found);
  if (fs::exists(found) && !existed) return {kPngFolderNoFolder, target};
  if (!existed && fs::is_symlink(fs::symlink_status(target, error))) {
    return {kPngFolderNoFolder, target};
  }
  // A new folder is made whole beside its place and renamed into it; an
  // existing one gets its pictures one by one, each renamed from a working
  // folder inside it, so that no rename crosses file systems.
  const fs::path parent = target.parent_path();
  // Folders made for a new folder go again after a failure; remove() takes
  // only empty ones, so nothing another process put there is lost.
  const std::vector<fs::path> made = existed ? std::vector<fs::path>{} : MissingFolders(parent);
  const auto unmake = [&] {
    std::error_code ignored;
    for (const fs::path& level : made) fs::remove(level, ignored);
  };
  if (!made.empty()) {
    fs::create_directories(parent, error);
    if (error) {
      unmake();
      return {kPngFolderCannotMake, target};
    }
  }
  const fs::path working = MakeWorkingFolder(existed ? target : parent, target.filename().string());
  if (working.empty()) {
    unmake();
    return {kPngFolderCannotMake, target};
  }
  const auto finish = [&](PngFolderStatus status, const fs::path& failed) {
    std::error_code ignored;
    fs::remove_all(working, ignored);
    if (status != kPngFolderOk) unmake();
    return PngFolderResult{status, failed};
  };

  // The pictures reach the disk together before any is moved into place:
  // one flush a picture would make a long animation take minutes.
  for (int i = 0; i < count; ++i) {
    if (!WritePng(picture(i), working / name(i), AtomicFile::Sync::kByCaller)) {
      return finish(kPngFolderCannotWrite, target / name(i));
    }
  }
  if (!SyncFileSystemOf(working)) return finish(kPngFolderCannotWrite, target);
  if (!existed) {
    fs::rename(working, target, error);
    return error ? finish(kPngFolderCannotPlace, target) : PngFolderResult{};
  }
  for (int i = 0; i < count; ++i) {
    fs::rename(working / name(i), target / name(i), error);
    if (error) return finish(kPngFolderCannotPlace, target / name(i));
  }
  return finish(kPngFolderOk, {});
}

}  // namespace dw
