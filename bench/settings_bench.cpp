// Reading Settings.ini with many line entries: the cost of LoadSettings grows with the file,
// not with its square (the reported complexity should be O(N)). Lines in one section, and
// every entry in a repeated section of its own, as a hand-edited file may have them.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "persistence/settings_file.h"

namespace {

std::string WriteSettings(int entries, bool split) {
  const std::string path = "/tmp/zeichwerk-settings-bench-" + std::to_string(entries) +
                           (split ? "-split" : "") + ".ini";
  std::ofstream out(path);
  out << "[General]\nxScale=40\n\n[Horizontal Lines]\n";
  const char* keys[] = {"At", "Color", "Width", "Iterative", "PenStyle"};
  for (int i = 0; i < entries / 5; ++i)
    for (const char* key : keys) {
      if (split) out << "[Horizontal Lines]\n";
      out << key << i << "=1\n";
    }
  return path;
}

void LoadSettingsLines(benchmark::State& state, bool split) {
  const int entries = static_cast<int>(state.range(0));
  const std::string path = WriteSettings(entries, split);
  for (auto _ : state) {
    zw::ProjectDocument doc;
    zw::LoadSettings(doc, false, path);
    benchmark::DoNotOptimize(doc.HorizontalLines.data());
  }
  state.SetComplexityN(entries);
  std::remove(path.c_str());
}

void BM_LoadSettingsLines(benchmark::State& state) { LoadSettingsLines(state, false); }
void BM_LoadSettingsRepeatedSections(benchmark::State& state) { LoadSettingsLines(state, true); }

BENCHMARK(BM_LoadSettingsLines)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Complexity();
BENCHMARK(BM_LoadSettingsRepeatedSections)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Complexity();

}  // namespace
