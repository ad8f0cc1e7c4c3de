// Saving and loading a large project (an animation of 200 frames over 26 slots at 1,921
// columns, a few markers and fill polygons) against plain writing and reading of as many bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "persistence/project_file.h"

namespace {

zw::ProjectDocument LargeProject() {
  zw::ProjectDocument doc;
  doc.View.WindowWidth = 1921;
  for (int i = 0; i < zw::kSlotCount; ++i) {
    doc.Functions[i].EntryText = doc.Functions[i].Term = "sin(x+" + std::to_string(i) + ")";
    doc.Functions[i].Enabled = true;
  }
  for (int p = 0; p < 4; ++p) doc.Points.push_back(zw::TGraphPoint{std::to_string(p), "a(x)"});
  for (int k = 0; k < 3; ++k) doc.Differences[k] = {0, static_cast<std::uint8_t>(k + 1), 0xFF, 0};
  zw::TAnimation anim;
  anim.Name = "Bench";
  for (int f = 0; f < 200; ++f) {
    std::array<zw::GraphColumns, zw::kSlotCount> graphs;
    for (int s = 0; s < zw::kSlotCount; ++s) {
      graphs[s].resize(1921);
      for (int c = 0; c < 1921; ++c) graphs[s][c].Y = (c * 7 + s * 13 + f) % 600;
    }
    anim.FrameGraphs.push_back(std::move(graphs));
    std::array<zw::PixelPolygon, zw::kDifferenceCount> polygons;
    for (int k = 0; k < 3; ++k) polygons[k].assign(2 * 1921, {f, k});
    anim.FrameDifferences.push_back(std::move(polygons));
    anim.FramePoints.push_back(std::vector<zw::FramePoint>(4));
    anim.FrameConstants.push_back(zw::ConstantTable{});
  }
  doc.Animations.push_back(std::move(anim));
  doc.FramesCollected = true;
  return doc;
}

const zw::ProjectDocument& Project() {
  static const zw::ProjectDocument doc = LargeProject();
  return doc;
}

std::string TempPath(const char* name) { return std::string("/tmp/zw-bench-") + name; }

void SetBytes(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_SaveProjectFile(benchmark::State& state) {
  const std::string path = TempPath("save.plt");
  for (auto _ : state) zw::SaveProject(path, Project());
  SetBytes(state, zw::SaveProjectBytes(Project()).size());
  std::remove(path.c_str());
}
BENCHMARK(BM_SaveProjectFile)->Unit(benchmark::kMillisecond);

// The peer: the same number of bytes written in one go, with the same fsync.
void BM_PlainWriteFile(benchmark::State& state) {
  const std::vector<std::uint8_t> bytes = zw::SaveProjectBytes(Project());
  const std::string path = TempPath("plain.bin");
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
  }
  SetBytes(state, bytes.size());
  std::remove(path.c_str());
}
BENCHMARK(BM_PlainWriteFile)->Unit(benchmark::kMillisecond);

void BM_LoadProjectFile(benchmark::State& state) {
  const std::string path = TempPath("load.plt");
  zw::SaveProject(path, Project());
  for (auto _ : state) {
    zw::ProjectDocument doc;
    zw::LoadProject(path, doc, "");
    benchmark::DoNotOptimize(doc.Animations.data());
  }
  SetBytes(state, zw::SaveProjectBytes(Project()).size());
  std::remove(path.c_str());
}
BENCHMARK(BM_LoadProjectFile)->Unit(benchmark::kMillisecond);

// The peer: reading the same file into one buffer, allocated and touched once before, so
// that the figure is the read and not the page faults of a fresh buffer.
void BM_PlainReadFile(benchmark::State& state) {
  const std::string path = TempPath("read.plt");
  zw::SaveProject(path, Project());
  const std::size_t size = zw::SaveProjectBytes(Project()).size();
  std::vector<std::uint8_t> buffer(size, 1);
  for (auto _ : state) {
    int fd = ::open(path.c_str(), O_RDONLY);
    benchmark::DoNotOptimize(::read(fd, buffer.data(), size));
    ::close(fd);
    benchmark::DoNotOptimize(buffer.data());
  }
  SetBytes(state, size);
  std::remove(path.c_str());
}
BENCHMARK(BM_PlainReadFile)->Unit(benchmark::kMillisecond);

}  // namespace
