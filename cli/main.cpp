#include <cstdio>
#include <string_view>
#include <vector>

#include "cli/Commands.h"

namespace {

constexpr const char* kUsageText =
    "usage:\n"
    "  dotwright-cli info FILE\n"
    "  dotwright-cli export FILE OUTDIR|OUT.gif\n"
    "  dotwright-cli pack OUT PICTURE... [--code N] [--dither burkes|jjn|none|ordered]\n"
    "                    [--effect 0..6] [--strength -1000..1000]\n"
    "  dotwright-cli probe FILE\n"
    "  dotwright-cli frame FILE N OUT.png\n"
    "  dotwright-cli make OUT INPUT... [--frames 1..90]\n"
    "                    [--method move|dissolve|wipe-down|wipe-right] [--back]\n"
    "                    [--start X,Y,W,H[@F]] [--end X,Y,W,H[@F]] [--seed N] [--code N]\n"
    "                    [--dither burkes|jjn|none|ordered] [--effect 0..6]\n"
    "                    [--strength -1000..1000]\n"
    "  dotwright-cli preview FILE OUT.gif|OUT.apng|OUT.png [--pnl PANEL.pnl]\n"
    "\n"
    "probe prints an input file's lines \"kind: bmp|jpg|png|avi|engine\",\n"
    "\"frames: COUNT\", \"size: WIDTHxHEIGHT\" (frame 1) and, for video,\n"
    "\"delay: MS ms\" or \"delay: unknown\". frame writes input frame N (from 1)\n"
    "as a PNG. PICTURE, FILE: any picture or video the input page reads; pack\n"
    "takes the first frame of each.\n"
    "make generates frames from a start area to an end area, as the input page's\n"
    "execute button does; the INPUT files form one run of frames, F numbers a\n"
    "frame of it (start: 1, end: the last), an area is in pixels of its frame\n"
    "and by default the largest of the panel's proportions centred on it.\n"
    "preview shows the frames in the panel picture as the panel page does, at\n"
    "ten frames a second (a .png: the first frame); export with an OUT.gif\n"
    "writes the bare frames so.\n"
    "\n"
    "exit status: 0 done, 2 usage; probe and frame: 1 missing or unreadable,\n"
    "7 no picture or N outside the frames; pack and make: 7 an input missing or\n"
    "without a picture (make: also F outside the frames); device files: the\n"
    "reader's status; preview: 7 no panel picture, a panel definition's status,\n"
    "1 the output cannot be written.\n";

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string_view> all(argv + 1, argv + argc);
  if (all.empty()) {
    std::fputs(kUsageText, stderr);
    return dw::cli::kUsage;
  }
  const std::string_view command = all.front();
  const std::span<const std::string_view> args(all.begin() + 1, all.end());
  if (command == "info") return dw::cli::Info(args);
  if (command == "export") return dw::cli::Export(args);
  if (command == "pack") return dw::cli::Pack(args);
  if (command == "probe") return dw::cli::Probe(args);
  if (command == "frame") return dw::cli::Frame(args);
  if (command == "make") return dw::cli::Make(args);
  if (command == "preview") return dw::cli::Preview(args);
  if (command != "--help" && command != "-h") {
    std::fprintf(stderr, "dotwright-cli: unknown command '%.*s'\n",
                 static_cast<int>(command.size()), command.data());
  }
  std::fputs(kUsageText, stderr);
  return command == "--help" || command == "-h" ? 0 : dw::cli::kUsage;
}
