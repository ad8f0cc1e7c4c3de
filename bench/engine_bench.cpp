// The expression engine side by side with muparser on the same expressions: the reference
// (the text cut at every call), the compiled path (Evaluate per x), a prepared expression
// (looked up once, run per x: the counterpart of a muparser expression set once), the bulk
// call over one screen width of x values, and muparser per evaluation and in its bulk mode
// (on one thread).
// The compiled, prepared and bulk figures carry their ratio to muparser's single
// evaluation as a counter.
#include <benchmark/benchmark.h>
#include <muParser.h>
#ifdef ZW_BENCH_OPENMP
#include <omp.h>
#endif

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/evaluate.h"
#include "engine/function_libraries.h"
#include "engine/prepared_expression.h"
#include "platform/executable_directory.h"

namespace zw {
namespace {

constexpr std::size_t kColumns = 1921;

struct EngineCase {
  const char* Name;
  const char* Text;
  const char* MuParserText;  // nullptr: no muparser peer
};

const EngineCase kCases[] = {
    {"square", "x^2", "x^2"},
    {"cubic", "3x^3-2x+1", "3*x^3-2*x+1"},
    {"rational", "(x+1)(x-1)/(x^2+1)", "(x+1)*(x-1)/(x^2+1)"},
    {"trig_product", "Sin(x)*Cos(2x)", "sin(x)*cos(2*x)"},
    {"exp_gauss", "Exp(-x^2)", "exp(-x^2)"},
    {"constant_terms", "3/4*x^2+(1+3/10)*x", "3/4*x^2+(1+3/10)*x"},
    {"user_calls", "a(x)+b(x)", "(x^2)+sin(x)"},
    {"user_calls_written_out", "(x^2)+Sin(x)", "(x^2)+sin(x)"},
    {"call_chain", "r(x)", "((x^2)*2)+1"},  // r = q(x)+1, q = p(x)*2, p = x^2
    {"call_chain_written_out", "((x^2)*2)+1", "((x^2)*2)+1"},
    {"sctn_three_bounds", "Sctn(x,-1,1,0,2,1,1,x^2,-x,2x,1)", nullptr},
};

struct Fixture {
  Fixture() {
    slots[0].Term = "x^2";
    slots[1].Term = "Sin(x)";
    slots['p' - 'a'].Term = "x^2";
    slots['q' - 'a'].Term = "p(x)*2";
    slots['r' - 'a'].Term = "q(x)+1";
    libraries.Load(LibraryKind::Builtin, ExecutableDirectory() + "Functions.so");
    for (std::size_t i = 0; i < kColumns; ++i) {
      xs[i] = -4 + 8 * static_cast<Real>(i) / static_cast<Real>(kColumns - 1);
      doubleXs[i] = static_cast<double>(xs[i]);
    }
  }
  EvalEnvironment Env() const { return {&slots, &libraries}; }

  std::array<FunctionSlot, kSlotCount> slots;
  FunctionLibraries libraries;
  ConstantTable constants{};
  std::array<Real, kColumns> xs{};
  // The same x for muparser, converted here: both sides' loops only read their own type.
  std::array<double, kColumns> doubleXs{};
};

const Fixture& Shared() {
  static const Fixture fixture;
  return fixture;
}

bool NeedsLibrary(const EngineCase& c) { return std::string(c.Text).find('(') != std::string::npos &&
                                                std::string(c.Text) != "(x+1)(x-1)/(x^2+1)"; }

bool Usable(benchmark::State& state, const EngineCase& c) {
  if (NeedsLibrary(c) && !Shared().libraries.IsLoaded(LibraryKind::Builtin)) {
    state.SkipWithError("Functions.so is not built next to the benchmark");
    return false;
  }
  return true;
}

class MuParserCase {
 public:
  explicit MuParserCase(const EngineCase& c) {
    parser_.DefineVar("x", &x_);
    parser_.SetExpr(c.MuParserText);
  }
  double Eval(double x) {
    x_ = x;
    return parser_.Eval();
  }
  mu::Parser& Parser() { return parser_; }

 private:
  mu::Parser parser_;
  double x_ = 0;
};

// muparser's nanoseconds per single evaluation, measured once per case for the ratios in the
// same loop as its own benchmark row: the best of several short runs, so that a busy moment
// does not flatter the ratio.
double MuParserNanoseconds(const EngineCase& c) {
  static std::map<const EngineCase*, double> measured;
  if (auto found = measured.find(&c); found != measured.end()) return found->second;
  MuParserCase parser(c);
  constexpr int kRuns = 2000000;
  double best = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::size_t i = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < kRuns; ++run) {
      benchmark::DoNotOptimize(parser.Eval(Shared().doubleXs[i]));
      i = i + 1 == kColumns ? 0 : i + 1;
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    const double perEvaluation = elapsed.count() / kRuns;
    if (attempt == 0 || perEvaluation < best) best = perEvaluation;
  }
  return measured[&c] = best;
}

void ReportRatio(benchmark::State& state, const EngineCase& c, double nanosecondsPerX) {
  if (c.MuParserText != nullptr)
    state.counters["vs_muparser"] = nanosecondsPerX / MuParserNanoseconds(c);
}

using Clock = std::chrono::steady_clock;

void Reference(benchmark::State& state, const EngineCase* c) {
  if (!Usable(state, *c)) return;
  const Fixture& f = Shared();
  const EvalEnvironment env = f.Env();
  std::size_t i = 0;
  for (auto _ : state) {
    bool undefined;
    benchmark::DoNotOptimize(EvaluateReference(env, c->Text, undefined, f.constants, f.xs[i]));
    i = i + 1 == kColumns ? 0 : i + 1;
  }
}

// One evaluation per iteration over the x sequence, with its ratio to muparser.
template <typename EvaluateAt>
void TimePerX(benchmark::State& state, const EngineCase& c, EvaluateAt evaluateAt) {
  const Fixture& f = Shared();
  std::size_t i = 0;
  std::int64_t runs = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    bool undefined;
    benchmark::DoNotOptimize(evaluateAt(f.xs[i], undefined));
    i = i + 1 == kColumns ? 0 : i + 1;
    ++runs;
  }
  const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
  ReportRatio(state, c, elapsed.count() / static_cast<double>(runs));
}

void Compiled(benchmark::State& state, const EngineCase* c) {
  if (!Usable(state, *c)) return;
  const Fixture& f = Shared();
  const EvalEnvironment env = f.Env();
  const std::string text = c->Text;
  TimePerX(state, *c, [&](const Real& x, bool& undefined) {
    return Evaluate(env, text, undefined, f.constants, x);
  });
}

void Prepared(benchmark::State& state, const EngineCase* c) {
  if (!Usable(state, *c)) return;
  const Fixture& f = Shared();
  const PreparedExpression prepared = PreparedExpression::Prepare(f.Env(), c->Text);
  TimePerX(state, *c, [&](const Real& x, bool& undefined) {
    return prepared.Run(f.constants, x, undefined);
  });
}

void Bulk(benchmark::State& state, const EngineCase* c) {
  if (!Usable(state, *c)) return;
  const Fixture& f = Shared();
  const EvalEnvironment env = f.Env();
  const std::string text = c->Text;
  std::vector<Real> values(kColumns);
  std::unique_ptr<bool[]> undefined(new bool[kColumns]);
  std::int64_t runs = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    EvaluateBulk(env, text, f.constants, f.xs.data(), kColumns, 0, 0, values.data(),
                 undefined.get());
    benchmark::DoNotOptimize(values.data());
    ++runs;
  }
  const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
  const double perX = elapsed.count() / static_cast<double>(runs * kColumns);
  state.counters["ns_per_x"] = perX;
  ReportRatio(state, *c, perX);
}

void MuParser(benchmark::State& state, const EngineCase* c) {
  MuParserCase parser(*c);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parser.Eval(Shared().doubleXs[i]));
    i = i + 1 == kColumns ? 0 : i + 1;
  }
}

// On one thread, as the engine's bulk call: muparser's bulk mode otherwise starts an OpenMP
// team over every core at each call, which on a machine shared with other work costs
// milliseconds per call waiting for descheduled threads (about 4,000 ns per x).
void MuParserBulk(benchmark::State& state, const EngineCase* c) {
#ifdef ZW_BENCH_OPENMP
  omp_set_num_threads(1);
#endif
  std::vector<double> xs(Shared().doubleXs.begin(), Shared().doubleXs.end()), results(kColumns);
  mu::Parser parser;
  parser.DefineVar("x", xs.data());
  parser.SetExpr(c->MuParserText);
  std::int64_t runs = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    parser.Eval(results.data(), static_cast<int>(kColumns));
    benchmark::DoNotOptimize(results.data());
    ++runs;
  }
  const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
  state.counters["ns_per_x"] = elapsed.count() / static_cast<double>(runs * kColumns);
}

const bool kRegistered = [] {
  for (const EngineCase& c : kCases) {
    const std::string name = c.Name;
    benchmark::RegisterBenchmark(("Engine/" + name + "/reference").c_str(), Reference, &c);
    benchmark::RegisterBenchmark(("Engine/" + name + "/compiled").c_str(), Compiled, &c);
    benchmark::RegisterBenchmark(("Engine/" + name + "/prepared").c_str(), Prepared, &c);
    benchmark::RegisterBenchmark(("Engine/" + name + "/bulk1921").c_str(), Bulk, &c);
    if (c.MuParserText == nullptr) continue;
    benchmark::RegisterBenchmark(("Engine/" + name + "/muparser").c_str(), MuParser, &c);
    benchmark::RegisterBenchmark(("Engine/" + name + "/muparser_bulk1921").c_str(),
                                 MuParserBulk, &c);
  }
  return true;
}();

}  // namespace
}  // namespace zw
