// Examining graphs: 26 functions over the visible range of a new project (x from -6 to 6 at
// 600 pixel columns), and Sin(100x) on [-10, 10], beside the peer that only samples the same
// functions at the pixel columns as drawing them does. "per_function" is the time of one.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/curve_analysis.h"
#include "engine/function_libraries.h"

namespace {

const std::vector<std::string> kTerms = {
    "x^2-2",        "Exp(x)-3",      "x^3-x",          "Sin(10x)",      "(x-1)^2",
    "Tan(x)",       "1/x",           "Trunc(x)-0.5",   "Sqrt(x)-1",     "Sin(x)",
    "Cos(x)*x",     "x^4-3x^2+1",    "Ln(Abs(x))",     "Abs(x-1)-2",    "Sin(x)/x",
    "x*Exp(-x^2)",  "1/(1+x^2)-0.5", "ArcTan(x)",      "Sinh(x)-2",     "Floor(x)",
    "Sqrt(4-x^2)",  "x^5-5x^3+4x",   "Cos(x)^2-0.25",  "Sgn(x)*x^2-1",  "Exp(-x)*Sin(3x)",
    "1/(x^2-1)"};

struct Bench {
  zw::ProjectDocument doc;
  zw::FunctionLibraries libraries;
  Bench() { libraries.LoadDefault(); }
  zw::AnalysisInput Input(const std::string& term, zw::Real from, zw::Real to) {
    zw::AnalysisInput input;
    input.Env = {&doc.Functions, &libraries};
    input.Constants = &doc.Constants;
    input.Curve.Term = term;
    input.From = from;
    input.To = to;
    input.Columns = 600;
    return input;
  }
};

void PerFunction(benchmark::State& state, double functions) {
  state.counters["per_function"] =
      benchmark::Counter(functions, benchmark::Counter::kIsIterationInvariantRate |
                                        benchmark::Counter::kInvert);
}

void BM_Analyse26Functions(benchmark::State& state) {
  Bench bench;
  for (auto _ : state)
    for (const std::string& term : kTerms)
      benchmark::DoNotOptimize(zw::AnalyseCurve(bench.Input(term, -6, 6)));
  PerFunction(state, static_cast<double>(kTerms.size()));
}
BENCHMARK(BM_Analyse26Functions)->Unit(benchmark::kMillisecond);

// The peer: what drawing the 26 functions evaluates, one value per pixel column.
void BM_Sample26FunctionsPeer(benchmark::State& state) {
  Bench bench;
  std::vector<zw::Real> xs(600), values(600);
  std::unique_ptr<bool[]> undefined(new bool[600]);
  for (int i = 0; i < 600; ++i) xs[i] = -6 + i / zw::Real(50);
  const zw::EvalEnvironment env{&bench.doc.Functions, &bench.libraries};
  for (auto _ : state)
    for (const std::string& term : kTerms) {
      zw::EvaluateBulk(env, term, bench.doc.Constants, xs.data(), xs.size(), 0, 0, values.data(),
                       undefined.get());
      benchmark::DoNotOptimize(values.data());
    }
  PerFunction(state, static_cast<double>(kTerms.size()));
}
BENCHMARK(BM_Sample26FunctionsPeer)->Unit(benchmark::kMillisecond);

void BM_AnalyseSin100x(benchmark::State& state) {
  Bench bench;
  std::size_t zeros = 0;
  for (auto _ : state) {
    const zw::CurveAnalysis r = zw::AnalyseCurve(bench.Input("Sin(100x)", -10, 10));
    zeros = r.Zeros.size();
  }
  state.counters["zeros"] = static_cast<double>(zeros);
  PerFunction(state, 1);
}
BENCHMARK(BM_AnalyseSin100x)->Unit(benchmark::kMillisecond);

}  // namespace
