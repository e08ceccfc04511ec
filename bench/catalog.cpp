// Applying the shipped catalog as the window does at start (decode, the kept
// texts, the seven lists, every caption, hint and button caption), and
// reading a list whose count is absurd. Both run once per start; the goal is
// that applying the catalog stays far below a frame of the display (16 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/CatalogKeys.h"
#include "shell/CatalogTexts.h"
#include "shell/Getmes.h"

namespace {

std::string ShippedCatalogBytes() {
  std::ifstream in(std::filesystem::path(DOTWRIGHT_BUILD_DATA_DIR) / "dotwright.MSG",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_ApplyShippedCatalog(benchmark::State& state) {
  const std::string bytes = ShippedCatalogBytes();
  if (bytes.empty()) {
    state.SkipWithError("no dotwright.MSG in the build's data folder");
    return;
  }
  for (auto _ : state) {
    const dw::MessageCatalog catalog(bytes);
    benchmark::DoNotOptimize(dw::ReadCatalogTexts(catalog));
    benchmark::DoNotOptimize(dw::ReadCatalogLists(catalog));
    for (std::string_view key : dw::kMainWindowCaptionKeys) {
      benchmark::DoNotOptimize(catalog.Caption(key));
    }
    for (std::string_view key : dw::kMainWindowHintKeys) {
      benchmark::DoNotOptimize(catalog.Hint(key));
    }
    for (const dw::ButtonCaptionKey& button : dw::kButtonCaptionKeys) {
      benchmark::DoNotOptimize(catalog.Text("Buttons", button.key));
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ApplyShippedCatalog)->Unit(benchmark::kMicrosecond);

void BM_DecodeShippedCatalog(benchmark::State& state) {
  const std::string bytes = ShippedCatalogBytes();
  for (auto _ : state) benchmark::DoNotOptimize(dw::DecodeCatalogText(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeShippedCatalog)->Unit(benchmark::kMicrosecond);

// A count of two thousand million over a list of state.range(0) entries.
void BM_AbsurdItemsCount(benchmark::State& state) {
  std::string text = "[Effect]\nItems=2000000000\n";
  for (int i = 0; i < state.range(0); ++i) text += std::to_string(i) + "=item\n";
  const dw::MessageCatalog catalog(text);
  for (auto _ : state) benchmark::DoNotOptimize(catalog.Items("Effect"));
}
BENCHMARK(BM_AbsurdItemsCount)->Arg(0)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
