// Frame collection of 100 frames with 5 enabled functions, 2 fills and 3 markers on a
// 1920 x 1080 surface, on one thread and on every core; and drawing one played frame of 26
// graphs from stored pixels onto a 1920 x 1080 image.
//
// Counters: per_frame (seconds per collected frame), formula_MB (the frame memory the
// documented formula gives), held_MB (what the frame lists hold, containers included),
// heap_MB (heap growth measured around one collection). Speed-up = the time of threads:1
// divided by that of threads:N.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QImage>
#include <QPainter>
#include <thread>

#include "animation/frame_collection.h"
#include "animation/playback_frame.h"
#include "animation/worker_pool.h"
#include "engine/function_libraries.h"
#include "platform/executable_directory.h"
#include "platform/qt/qt_canvas.h"
#include "platform/user_paths.h"

namespace zw {
namespace {

const FunctionLibraries& BenchLibraries() {
  static FunctionLibraries* libraries = [] {
    auto* l = new FunctionLibraries;
    l->Load(LibraryKind::Builtin, ExecutableDirectory() + "Functions.so");
    return l;
  }();
  return *libraries;
}

CollectionScene FullHdScene(int slotCount) {
  const char* terms[] = {"Sin(x+A)*2", "A*x^2/10-2", "Cos(B*x)", "x^3/50-A", "Sqrt(Abs(x))+B/2",
                         "Sin(2*x)-A/3", "1/(x^2+1)+A", "Cos(x-A)"};
  CollectionScene scene;
  scene.Surface = {1920, 1080};
  scene.View.Midpoint = {960, 540};
  scene.View.xScale = 80;
  scene.View.yScale = 80;
  for (int s = 0; s < slotCount; ++s) {
    FunctionSlot& slot = scene.Functions[s];
    slot.Term = slot.EntryText = terms[s % 8];
    slot.Enabled = true;
  }
  scene.Differences[0] = {1, 2, 0x80FFFF, 0};
  scene.Differences[1] = {3, 0, 0xFF8080, 1};
  for (const char* x : {"A", "-A", "B"}) {
    TGraphPoint p;
    p.X = x;
    p.Y = "Sin(A)";
    scene.Points.push_back(p);
  }
  scene.Constants[1] = 1;
  AnimationStep a;
  a.Parameter = 0;
  a.StartValue = 0;
  a.Increment = 0.05L;
  a.EndValue = 4.95L;  // frames 0..99
  AnimationStep b = a;
  b.Parameter = 1;
  b.StartFrame = 50;
  b.StartValue = 1;
  b.EndValue = 3.45L;
  scene.Steps = {a, b};
  return scene;
}

void BM_CollectFrames(benchmark::State& state) {
  const CollectionScene scene = FullHdScene(5);
  CollectionOptions options;
  options.Threads = static_cast<int>(state.range(0));
  std::string refusal;
  const CollectionPlan plan = *PlanCollection(scene, ~std::uint64_t{0}, refusal);
  double heap = 0;
  for (auto _ : state) {
    TAnimation out;
    CollectionProgress progress;
    const std::size_t before = mallinfo2().uordblks;
    CollectFrames(scene, &BenchLibraries(), out, progress, options);
    heap = static_cast<double>(mallinfo2().uordblks - before);
    benchmark::DoNotOptimize(out.FrameCount());
  }
  state.counters["per_frame"] = benchmark::Counter(
      static_cast<double>(plan.Frames) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["formula_MB"] = static_cast<double>(plan.FormulaBytes) / (1 << 20);
  state.counters["held_MB"] = static_cast<double>(plan.HeldBytes) / (1 << 20);
  state.counters["heap_MB"] = heap / (1 << 20);
}
BENCHMARK(BM_CollectFrames)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(UsableCpuCount())
    ->ArgName("threads")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// One frame of 26 graphs (with the two fills and three markers) drawn from stored pixels onto
// a 1920 x 1080 image, over a copy of the background as playback does with DelOldGraphs.
void BM_DrawPlayedFrame(benchmark::State& state) {
  CollectionScene scene = FullHdScene(26);
  scene.Steps.resize(1);
  scene.Steps[0].EndValue = 0;  // one frame
  TAnimation frames;
  CollectionProgress progress;
  CollectFrames(scene, &BenchLibraries(), frames, progress);
  ProjectDocument doc;
  doc.Functions = scene.Functions;
  doc.Differences = scene.Differences;
  doc.Points = scene.Points;
  QImage background(1920, 1080, QImage::Format_RGB32);
  background.fill(Qt::white);
  QImage surface(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&surface);
    painter.drawImage(0, 0, background);
    QtCanvas canvas(painter, false);
    DrawStoredFrame(canvas, doc, frames, 0, 1920);
    canvas.Flush();
  }
}
BENCHMARK(BM_DrawPlayedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zw
