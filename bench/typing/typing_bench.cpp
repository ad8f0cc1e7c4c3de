// From a keystroke in a term row to the painted frame, in the real windows with 26 graphs on
// a 1920 x 1080 surface: the preview of the typed text ("Graph beim Tippen zeichnen") side
// by side with its peers in the same run, taking the text (leaving the field: one graph cold,
// the others from their caches) and a cold redraw of all 26. The preview's pause after the
// last keystroke (TForm2::kPreviewDelayMs) is not in the times: the timer's work is.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <chrono>

#include "app/application.h"
#include "app/main_window.h"
#include "functions/windows/functions_window.h"
#include "../screen_terms.h"

namespace zw {
namespace {

constexpr int kTyped = 2;  // the row typed in: c(x) = Sin(x), which l(x) calls
const QString kBase = QStringLiteral("Sin(x)+1");

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Program {
  QTemporaryDir dir;
  ZeichwerkApplication app{nullptr, dir.filePath("Settings.ini").toStdString(),
                           dir.filePath("state").toStdString()};
  QLineEdit* field = nullptr;

  Program() {
    ProjectDocument& doc = app.Document();
    for (int s = 0; s < kSlotCount; ++s) {
      doc.Functions[s].Term = doc.Functions[s].EntryText = kScreenTerms[static_cast<std::size_t>(s)];
      doc.Functions[s].Enabled = true;
    }
    doc.View.PreviewWhileTyping = true;
    app.FunctionsWindow().ShowDocument();
    TForm1& form1 = app.MainWindow();
    form1.show();
    if (!QTest::qWaitForWindowExposed(&form1)) qFatal("the main window was not shown");
    form1.SetClientSize(1920, 1080 + kStatusBarHeight);  // after the first show's placing
    QTest::qWait(50);
    doc.View.Midpoint = {960, 540};
    app.View().ClearAllCaches();
    field = app.FunctionsWindow().findChild<QLineEdit*>(QStringLiteral("Edit_Function%1").arg(kTyped));
    Reset();
  }
  // The row holds kBase, taken, and the picture is drawn from warm caches.
  void Reset() {
    field->setText(kBase);
    app.FunctionsWindow().Edit_FunctionExit(kTyped);
    Paint();
  }
  void Paint() { app.MainWindow().Surface()->repaint(); }
  // A keystroke that makes the text another valid term.
  void Keystroke() { QTest::keyClick(field, '0'); }
};

void BM_KeystrokeToFrame(benchmark::State& state) {
  Program program;
  double preview = 0, commit = 0, coldAll = 0;
  for (auto _ : state) {
    program.Reset();
    const Clock::time_point start = Clock::now();
    program.Keystroke();
    program.app.FunctionsWindow().ShowPreview(kTyped);  // what the pause's timer runs
    program.Paint();
    const Clock::duration shown = Clock::now() - start;
    state.SetIterationTime(std::chrono::duration<double>(shown).count());
    preview += Ms(shown);

    program.Reset();
    const Clock::time_point taken = Clock::now();
    program.Keystroke();
    program.app.FunctionsWindow().Edit_FunctionExit(kTyped);  // leaving the field
    program.Paint();
    commit += Ms(Clock::now() - taken);

    // All 26 cold, drawn in one go (a redraw this long would otherwise sample in the
    // background first).
    const Clock::time_point cold = Clock::now();
    program.app.View().ClearAllCaches();
    DrawingSurface& surface = *program.app.MainWindow().Surface();
    program.app.View().DrawGraph(surface.BeginDraw());
    surface.Present();
    program.Paint();
    coldAll += Ms(Clock::now() - cold);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["surface_w"] = program.app.MainWindow().Surface()->width();
  state.counters["surface_h"] = program.app.MainWindow().Surface()->height();
  state.counters["take_ms"] = commit / n;
  state.counters["cold26_ms"] = coldAll / n;
  state.counters["pause_ms"] = TForm2::kPreviewDelayMs;
  // The ratios the preview is held to: within what taking the text costs, far below 26 cold.
  state.counters["preview/take"] = preview / commit;
  state.counters["preview/cold26"] = preview / coldAll;
}
BENCHMARK(BM_KeystrokeToFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zw

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
