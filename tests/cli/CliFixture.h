#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/PngWriter.h"
#include "core/engine/Raster.h"
#include "tests/support/AviFixture.h"
#include "tests/support/FfmpegFixture.h"
#include "tests/support/TempDir.h"

namespace dw {

// One run of the command line program: its exit status and what it printed.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the command line program in a fresh folder of its own, with helpers
// that write input files there.
class Cli : public testing::Test {
 protected:
  CliRun Cmd(const std::string& args) { return CmdAfter("", args); }

  // The same with the program's address space limited to `kb` kilobytes; it
  // maps about 250 MB with its libraries before it reads anything.
  CliRun LimitedCmd(int kb, const std::string& args) {
    return CmdAfter("ulimit -v " + std::to_string(kb) + " &&", args);
  }

  // The same, the shell running `setup` first (a limit, say) and the
  // program under what it set up (`env -u NAME` to start it without NAME).
  CliRun CmdAfter(const std::string& setup, const std::string& args) {
    const auto out = dir_ / "stdout.txt";
    const auto err = dir_ / "stderr.txt";
    const std::string line = setup + " " + std::string(DOTWRIGHT_CLI) + " " + args + " >" +
                             out.string() + " 2>" + err.string();
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  }

  std::string Picture(const std::string& name, int width, int height, Rgb colour) {
    Raster picture(width, height, 24);
    picture.Fill(colour);
    const auto file = dir_ / name;
    EXPECT_TRUE(WritePng(picture, file));
    return file.string();
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  std::string Bytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return Path(name);
  }

  // An AVI of uncompressed 4 x 2 frames, frame i a flat grey of i.
  std::string Avi(const std::string& name, std::size_t frames, std::uint32_t scale,
                  std::uint32_t rate, std::uint32_t start = 0) {
    test::AviStreamLayout stream = test::VideoStream(frames);
    stream.scale = scale;
    stream.rate = rate;
    stream.start = start;
    return Bytes(name, test::MakeAvi({.streams = {stream}}).bytes);
  }

  // A painted video; empty when FFmpeg lacks the encoder.
  std::string Media(const std::string& name, const test::MediaRecipe& written) {
    if (!test::EncoderAvailable(written.encoder)) return {};
    EXPECT_TRUE(test::WriteMedia(dir_ / name, written)) << name;
    return Path(name);
  }

  test::TempDir dir_;
};

}  // namespace dw
