// Filling the value table: every cell text of 100,000 x values times 10 expressions, as the
// window's FillValueTable and the text export compute them.
#include <benchmark/benchmark.h>

#include "engine/function_libraries.h"
#include "tools/value_table.h"

namespace {

void BM_ValueTableFill(benchmark::State& state) {
  zw::ProjectDocument doc;
  doc.Functions[0].Term = "x^2-3*x";
  doc.ValueTable.Expressions = {"x",        "x^2",         "Sin(x)",   "a(x)+1",   "1/x",
                                "Sqrt(x)",  "x^3-2*x+1",   "Exp(x/10000)",  "Abs(x)*A", "Ln(x)"};
  zw::FunctionLibraries libraries;  // Functions.so from beside the bench binary
  libraries.LoadDefault();
  zw::ValueTable table(doc, &libraries);
  if (table.AddXRange("-50000", "49999", "1")) state.SkipWithError("range refused");
  for (auto _ : state) benchmark::DoNotOptimize(table.CellTexts());
  state.counters["cells"] = static_cast<double>(table.RowCount() * table.ColumnCount());
}
BENCHMARK(BM_ValueTableFill)->Unit(benchmark::kMillisecond);

}  // namespace
