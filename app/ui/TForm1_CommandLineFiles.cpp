// The files named on the command line, which a file manager's "Open with"
// passes too.

#include "app/CommandLine.h"
#include "app/ui/Picmunit1.h"
#include "edit/ui/FrameStrip.h"
#include "input/ui/InputPage.h"

namespace dw {

void TForm1::OpenFiles(const std::vector<std::filesystem::path>& files) {
  const FilesToOpen sorted = SortFilesToOpen(files);
  for (const std::filesystem::path& file : sorted.deviceFiles) {
    Output.History().Clear();
    const bool unsaved = Output.Unsaved();
    ShowLoadedFrames(LoadDeviceFile(file, /*atEnd=*/true).value_or(Panel11->Position()), unsaved);
  }
  if (!sorted.inputFiles.empty()) TabSheet1->AddFiles(sorted.inputFiles);
}

}  // namespace dw
