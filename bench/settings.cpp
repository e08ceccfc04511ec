// Reading and writing the settings file and a catalog-sized INI text.
#include "app/Settings.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/IniFile.h"

namespace {

// The settings file as the program writes it, with a few keys of its own.
std::string SettingsText() {
  dw::IniFile file("; mine\n[Mine]\nkept=1\n");
  dw::WriteSettings(file, dw::DefaultSettings("/usr/share/dotwright"));
  return file.Text();
}

// `sections` sections of 100 keys each, values as long as catalog texts.
std::string CatalogText(int sections) {
  std::string text;
  for (int s = 0; s < sections; ++s) {
    text += "[Section" + std::to_string(s) + "]\n";
    for (int k = 0; k < 100; ++k) text += std::to_string(k) + "=" + std::string(40, 'x') + "\n";
  }
  return text;
}

void BM_SettingsReadAndWrite(benchmark::State& state) {
  const std::string text = SettingsText();
  const dw::Settings defaults = dw::DefaultSettings("/usr/share/dotwright");
  for (auto _ : state) {
    dw::IniFile file(text);
    const dw::Settings settings = dw::ReadSettings(file, defaults);
    dw::WriteSettings(file, settings);
    benchmark::DoNotOptimize(file.Text().data());
  }
}
BENCHMARK(BM_SettingsReadAndWrite)->Unit(benchmark::kMicrosecond);

// Every key of the text read once, as a catalog is loaded.
void BM_ReadEveryKey(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  const dw::IniFile file(CatalogText(sections));
  for (auto _ : state) {
    for (int s = 0; s < sections; ++s) {
      const std::string section = "Section" + std::to_string(s);
      for (int k = 0; k < 100; ++k) {
        benchmark::DoNotOptimize(file.ReadString(section, std::to_string(k), ""));
      }
    }
  }
  state.counters["keys"] = sections * 100;
}
BENCHMARK(BM_ReadEveryKey)->ArgName("sections")->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

// Taking a text of the largest size a file may have.
void BM_ParseLargestText(benchmark::State& state) {
  std::string text = CatalogText(1);
  while (text.size() < dw::IniFile::kMaxFileSize - text.size()) text += text;
  for (auto _ : state) {
    const dw::IniFile file(text);
    benchmark::DoNotOptimize(file.ReadString("Section0", "99", ""));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLargestText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
