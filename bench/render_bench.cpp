// Screen redraws of 26 enabled functions on a 1920 x 1080 surface: cold caches, warm caches,
// and 10-pixel horizontal and vertical drags, drawn into a real image through the real
// canvas (background fill, axes, labels, graphs), as the screen draws them.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "document/project_document.h"
#include "engine/function_libraries.h"
#include "platform/executable_directory.h"
#include "platform/qt/qt_canvas.h"
#include "view/graph_view.h"
#include "screen_terms.h"

namespace zw {
namespace {

// The screen's canvas: a QtCanvas over a 1920 x 1080 QImage, made for each redraw as the
// drawing surface does. Text needs the application object, on the offscreen platform here.
class ImageTarget {
 public:
  ImageTarget() : image_(1920, 1080, QImage::Format_RGB32) {
    static int argc = 1;
    static char name[] = "zeichwerk-bench";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance() == nullptr) {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      new QGuiApplication(argc, argv);
    }
    image_.fill(Qt::white);
  }
  void Draw(GraphView& view) {
    QPainter painter(&image_);
    QtCanvas canvas(painter, false);
    view.DrawGraph(canvas);
    benchmark::DoNotOptimize(image_.constBits());
  }

 private:
  QImage image_;
};

struct Setup {
  FunctionLibraries libraries;
  ProjectDocument doc;
  std::unique_ptr<GraphView> view;
  ImageTarget target;

  Setup() {
    libraries.Load(LibraryKind::Builtin, ExecutableDirectory() + "Functions.so");
    for (int s = 0; s < kSlotCount; ++s) {
      doc.Functions[s].Term = kScreenTerms[static_cast<std::size_t>(s)];
      doc.Functions[s].EntryText = doc.Functions[s].Term;
      doc.Functions[s].Enabled = true;
    }
    doc.View.Midpoint = {960, 540};
    view = std::make_unique<GraphView>(doc, &libraries);
    view->SetSurfaceSize(1920, 1080);
  }
};

// The loops the benchmarks below time, for any scene.
void ColdRedraws(Setup& setup, benchmark::State& state) {
  for (auto _ : state) {
    setup.view->ClearAllCaches();
    setup.target.Draw(*setup.view);
  }
  state.counters["samples/redraw"] =
      static_cast<double>(setup.view->EvaluatedSamples()) / static_cast<double>(state.iterations());
}

void WarmRedraws(Setup& setup, benchmark::State& state) {
  setup.target.Draw(*setup.view);
  for (auto _ : state) setup.target.Draw(*setup.view);
}

// Drags by (dx, dy) and back, a redraw after each.
void Drags(Setup& setup, benchmark::State& state, int dx, int dy) {
  setup.target.Draw(*setup.view);
  int direction = 1;
  for (auto _ : state) {
    setup.view->ScrollView(direction * dx, direction * dy);
    setup.target.Draw(*setup.view);
    direction = -direction;
  }
}

void BM_RedrawColdCaches(benchmark::State& state) {
  Setup setup;
  ColdRedraws(setup, state);
}
BENCHMARK(BM_RedrawColdCaches)->Unit(benchmark::kMillisecond);

void BM_RedrawWarmCaches(benchmark::State& state) {
  Setup setup;
  WarmRedraws(setup, state);
}
BENCHMARK(BM_RedrawWarmCaches)->Unit(benchmark::kMillisecond);

void BM_HorizontalDrag10Pixels(benchmark::State& state) {
  Setup setup;
  Drags(setup, state, 10, 0);
}
BENCHMARK(BM_HorizontalDrag10Pixels)->Unit(benchmark::kMillisecond);

// The samples stay, every row moves: each redraw converts all samples to rows again.
void BM_VerticalDrag10Pixels(benchmark::State& state) {
  Setup setup;
  Drags(setup, state, 0, 10);
}
BENCHMARK(BM_VerticalDrag10Pixels)->Unit(benchmark::kMillisecond);

// The option of not joining graphs across poles and jumps, off (0) and on (1), for 26 smooth
// graphs: what it costs where it changes nothing. Steep stretches (the polynomials near the
// sides) are checked by bisection; the decisions are kept with the rows.
constexpr std::array<const char*, kSlotCount> kSmoothTerms = {
    "x^2-3*x+1",     "0.5*x^3-x",        "Sin(x)",          "Cos(2*x)+1",
    "1/(x^2+1)",     "Sin(x)*Cos(x)",    "x^4-5*x^2+4",     "2*Sin(x/2)",
    "Ln(x^2+1)",     "Exp(-x^2)",        "ArcTan(x)",       "Cos(x)+Sin(3*x)/3",
    "x/2",           "(x^2-1)/(x^2+1)",  "Sin(5*x)",        "-x",
    "3",             "x^3/10",           "Cos(x/3)*2",      "Sin(x)+x/4",
    "0.1*x^4-x^2",   "Exp(x/4)",         "Sin(x^2/8)",      "2*Cos(x)-1",
    "x*Sin(x)/4",    "1-x^2/9",
};

struct SmoothSetup : Setup {
  explicit SmoothSetup(bool breakAtPoles) {
    for (int s = 0; s < kSlotCount; ++s)
      doc.Functions[s].Term = doc.Functions[s].EntryText = kSmoothTerms[static_cast<std::size_t>(s)];
    doc.View.BreakAtPoles = breakAtPoles;
  }
};

void BM_SmoothRedrawColdCaches(benchmark::State& state) {
  SmoothSetup setup(state.range(0) != 0);
  ColdRedraws(setup, state);
}
BENCHMARK(BM_SmoothRedrawColdCaches)->ArgName("breakAtPoles")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SmoothRedrawWarmCaches(benchmark::State& state) {
  SmoothSetup setup(state.range(0) != 0);
  WarmRedraws(setup, state);
}
BENCHMARK(BM_SmoothRedrawWarmCaches)->ArgName("breakAtPoles")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SmoothHorizontalDrag10Pixels(benchmark::State& state) {
  SmoothSetup setup(state.range(0) != 0);
  Drags(setup, state, 10, 0);
}
BENCHMARK(BM_SmoothHorizontalDrag10Pixels)->ArgName("breakAtPoles")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SmoothVerticalDrag10Pixels(benchmark::State& state) {
  SmoothSetup setup(state.range(0) != 0);
  Drags(setup, state, 0, 10);
}
BENCHMARK(BM_SmoothVerticalDrag10Pixels)->ArgName("breakAtPoles")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 26 graphs that call each other, each slot the previous one's term scaled (a = Sin(x),
// b = a(x)*0.9+0.1, ...), against the same 26 graphs written out (0) in one text each.
struct ChainSetup : Setup {
  explicit ChainSetup(bool calls) {
    std::string written = "Sin(x)";
    for (int s = 0; s < kSlotCount; ++s) {
      std::string term = written;
      if (s > 0) {
        written = "(" + written + ")*0.9+0.1";
        term = calls ? std::string(1, static_cast<char>('a' + s - 1)) + "(x)*0.9+0.1" : written;
      }
      doc.Functions[s].Term = doc.Functions[s].EntryText = term;
    }
  }
};

void BM_ChainRedrawColdCaches(benchmark::State& state) {
  ChainSetup setup(state.range(0) != 0);
  for (auto _ : state) {
    setup.view->ClearAllCaches();
    setup.target.Draw(*setup.view);
  }
}
BENCHMARK(BM_ChainRedrawColdCaches)->ArgName("calls")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zw
