#include <cstdio>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/DeviceFileName.h"
#include "cli/InputFile.h"
#include "cli/MakeOptions.h"
#include "core/AreaGeometry.h"
#include "core/Cfilectl.h"
#include "core/DeviceFileStatus.h"
#include "core/FileAccess.h"
#include "core/PanelProfile.h"
#include "edit/OutputFrames.h"
#include "input/Picmcut.h"
#include "shell/InsertMadeFrames.h"

namespace dw::cli {

namespace {

std::string AreaText(const AreaOption& area) {
  return std::to_string(area.x) + "," + std::to_string(area.y) + "," + std::to_string(area.width) +
         "," + std::to_string(area.height);
}

// Places the area `option` names (`name` is its option) on its frame, by
// default frame `defaultFrame` and the largest area of the panel view's
// ratio centred on it. Returns 0, or the failure's status once reported.
int PlaceArea(const std::optional<AreaOption>& option, const char* name, int defaultFrame,
              InputFile& input, const PanelProfile& panel, CropArea& area) {
  const int number = option && option->frame ? *option->frame : defaultFrame;
  if (number > input.FrameCount()) {
    return Fail(kInputNoPicture, name,
                "the inputs have frames 1 to " + std::to_string(input.FrameCount()));
  }
  const Raster& picture = input.Course().Frame(number);
  if (picture.Empty()) {
    const InputFile::Failure failure = input.FrameFailure(number);
    return Fail(failure.status, failure.file.string(),
                std::string(name) + " frame " + std::to_string(number) +
                    " could not be decoded: " + failure.cause);
  }
  const int kind = area.kind;
  if (option) {
    // The window keeps an area on its picture; so does the command line.
    if (option->x + option->width > picture.Width() ||
        option->y + option->height > picture.Height()) {
      return Fail(kUsage, "make",
                  std::string(name) + " " + AreaText(*option) + " reaches beyond the " +
                      std::to_string(picture.Width()) + "x" + std::to_string(picture.Height()) +
                      " picture of frame " + std::to_string(number));
    }
    area = CropArea{};
    area.Left = option->x;
    area.Top = option->y;
    area.Right = option->x + option->width;
    area.Bottom = option->y + option->height;
    area.pictureWidth = picture.Width();
    area.pictureHeight = picture.Height();
  } else {
    area = CentredArea(picture.Width(), picture.Height(), panel.ViewWidth(), panel.ViewHeight());
  }
  area.kind = kind;
  area.frameNumber = number;
  return 0;
}

}  // namespace

int Make(std::span<const std::string_view> args) {
  MakeOptions options;
  if (const std::string problem = ParseMakeOptions(args, options); !problem.empty()) {
    return Fail(kUsage, "make", problem);
  }
  int kind = CustumFileControl::kNoDeviceFile;
  if (const int refused = CheckOutputName(options.out, kind); refused != 0) return refused;
  if (kind == CustumFileControl::kPictureFile && options.frames != 1) {
    return Fail(kUsage, "make", "a .qml file holds one frame: give --frames 1 or write a .qma");
  }

  InputFile input;
  for (const std::string& name : options.inputs) {
    // An input that is not there counts as one that gives no picture, as in pack.
    if (AccessOf(name) == FileAccess::kMissing) {
      return Fail(kInputNoPicture, name, "the file does not exist");
    }
    if (const int status = input.AddForCourse(name); status != kInputOk) {
      return Fail(status, name, input.Cause());
    }
  }

  const PanelProfile panel;
  MakeRequest request;
  request.start.kind = CropArea::kStart;
  request.end.kind = CropArea::kEnd;
  if (const int status = PlaceArea(options.start, "--start", 1, input, panel, request.start)) {
    return status;
  }
  if (const int status =
          PlaceArea(options.end, "--end", input.FrameCount(), input, panel, request.end)) {
    return status;
  }
  request.frames = options.frames;
  request.choice = {options.method, options.back};
  request.width = panel.Width;
  request.height = panel.Height;
  request.seed = options.seed;
  request.scaling = options.output.scaling;

  // As the window makes them: generated into the output frames, then the
  // effects page's effect on all of them.
  const OutputOptions& output = options.output;
  OutputFrames frames;
  InsertMadeFrames(frames, 0, MakeFrames(request, input.Course()), output.dither);
  if (output.effect) frames.ApplyToAll(*output.effect, output.strength, output.dither);
  frames.SetColorCode(static_cast<BackgroundColorCode>(output.code));
  const DeviceFileStatus status = frames.Save(options.out);
  if (status != kDeviceFileOk) return Fail(status, options.out, DeviceFileStatusText(status));
  std::printf("%d frames written to %s\n", frames.Count(), options.out.c_str());
  return 0;
}

}  // namespace dw::cli
