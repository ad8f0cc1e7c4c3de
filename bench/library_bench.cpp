// The built-in library's hot functions called through its C interface as the compiled engine
// calls them (the argument stored into a slot with the count before it, then the function
// pointer called), beside glibc's long double and double functions on the same arguments.
// Each library figure carries its ratios to the two glibc peers as counters; "builtin_copied"
// is the same call with the argument's bytes copied into the slot instead of stored from the
// x87 unit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/function_libraries.h"
#include "platform/executable_directory.h"

namespace zw {
namespace {

using Clock = std::chrono::steady_clock;

struct LibraryCase {
  const char* Name;
  long double (*LongDouble)(long double);
  double (*Double)(double);
  Real From, To;  // the arguments sweep [From, To] and back
};

long double Sinl(long double x) { return std::sin(x); }
long double Cosl(long double x) { return std::cos(x); }
long double Tanl(long double x) { return std::tan(x); }
long double Expl(long double x) { return std::exp(x); }
long double Logl(long double x) { return std::log(x); }
long double Atanl(long double x) { return std::atan(x); }
long double Fabsl(long double x) { return std::fabs(x); }
double Sind(double x) { return std::sin(x); }
double Cosd(double x) { return std::cos(x); }
double Tand(double x) { return std::tan(x); }
double Expd(double x) { return std::exp(x); }
double Logd(double x) { return std::log(x); }
double Atand(double x) { return std::atan(x); }
double Fabsd(double x) { return std::fabs(x); }

// x in [-4, 4] and 2x, as in Sin(x)*Cos(2x).
const LibraryCase kCases[] = {
    {"Sin", Sinl, Sind, -8, 8},     {"Cos", Cosl, Cosd, -8, 8},
    {"Tan", Tanl, Tand, -8, 8},     {"Exp", Expl, Expd, -8, 8},
    {"Ln", Logl, Logd, 0.01L, 8},   {"ArcTan", Atanl, Atand, -8, 8},
    {"Abs", Fabsl, Fabsd, -8, 8},
};

constexpr std::size_t kSteps = 2 * 1921;

// The arguments: [From, To] and back, one screen width each way.
struct Sweep {
  explicit Sweep(const LibraryCase& c) {
    const Real step = (c.To - c.From) / (kSteps / 2);
    for (std::size_t i = 0; i < kSteps; ++i)
      xs[i] = c.From + step * static_cast<Real>(i < kSteps / 2 ? i : kSteps - i);
  }
  static std::size_t Next(std::size_t i) { return i + 1 == kSteps ? 0 : i + 1; }
  Real xs[kSteps];
};

// The argument taken through the x87 stack, as the engine's values come, and not copied as bytes.
inline Real ThroughStack(const Real& x) {
  Real v;
  asm("fldt %1" : "=t"(v) : "m"(x));
  return v;
}

// Uses a result where it was returned, without storing it.
template <typename T>
inline void Consume(T v) {
  if constexpr (std::is_same_v<T, double>)
    asm volatile("" : : "x"(v));
  else
    asm volatile("" : : "f"(v));
}

// One argument slot with the reference count and the element count in the 8 bytes before it.
struct Slot {
  Slot() {
    const std::int32_t header[2] = {1, 1};
    std::memcpy(block + 8, header, sizeof header);
  }
  // The value stored by the x87 unit and the None byte after it, as the compiled engine does;
  // the library's 80-bit load then waits until the store has left for the cache.
  TFValue* Store(Real x) {
    *reinterpret_cast<Real*>(block + 16) = x;
    block[16 + 10] = 0;
    return reinterpret_cast<TFValue*>(block + 16);
  }
  // The value's 16 bytes copied by integer moves, which the load can take over directly.
  TFValue* Copy(const Real& x) {
    std::memcpy(block + 16, &x, sizeof x);
    block[16 + 10] = 0;
    return reinterpret_cast<TFValue*>(block + 16);
  }
  alignas(16) unsigned char block[32] = {};
};

const FunctionLibraries& Builtin() {
  static const FunctionLibraries* libraries = [] {
    auto* l = new FunctionLibraries;
    l->Load(LibraryKind::Builtin, ExecutableDirectory() + "Functions.so");
    return l;
  }();
  return *libraries;
}

// glibc's nanoseconds per call, the best of several runs, measured once per case and type.
template <typename Fn>
double PeerNanoseconds(const LibraryCase& c, Fn fn, int which) {
  static std::map<std::pair<const LibraryCase*, int>, double> measured;
  const auto key = std::make_pair(&c, which);
  if (auto found = measured.find(key); found != measured.end()) return found->second;
  const auto sweep = std::make_unique<Sweep>(c);
  constexpr int kRuns = 1000000;
  double best = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    std::size_t i = 0;
    const auto start = Clock::now();
    for (int run = 0; run < kRuns; ++run, i = Sweep::Next(i))
      Consume(fn(ThroughStack(sweep->xs[i])));
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    const double perCall = elapsed.count() / kRuns;
    if (attempt == 0 || perCall < best) best = perCall;
  }
  return measured[key] = best;
}

template <bool kCopied>
void Library(benchmark::State& state, const LibraryCase* c) {
  const LibraryFunction fn = Builtin().Find(LibraryKind::Builtin, c->Name);
  if (!fn) {
    state.SkipWithError("Functions.so is not built next to the benchmark");
    return;
  }
  const auto sweep = std::make_unique<Sweep>(*c);
  Slot slot;
  std::size_t i = 0;
  std::int64_t calls = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    alignas(bool) unsigned char failed = 0;
    TFValue* const args = kCopied ? slot.Copy(sweep->xs[i]) : slot.Store(ThroughStack(sweep->xs[i]));
    Consume(fn(args, reinterpret_cast<bool*>(&failed)));
    benchmark::DoNotOptimize(failed);
    i = Sweep::Next(i);
    ++calls;
  }
  const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
  const double perCall = elapsed.count() / static_cast<double>(calls);
  state.counters["vs_glibc_long_double"] =
      perCall / PeerNanoseconds(*c, [c](Real x) { return c->LongDouble(x); }, 0);
  state.counters["vs_glibc_double"] =
      perCall / PeerNanoseconds(*c, [c](Real x) { return c->Double(static_cast<double>(x)); }, 1);
}

template <typename Fn>
void Peer(benchmark::State& state, const LibraryCase& c, Fn fn) {
  const auto sweep = std::make_unique<Sweep>(c);
  std::size_t i = 0;
  for (auto _ : state) {
    Consume(fn(ThroughStack(sweep->xs[i])));
    i = Sweep::Next(i);
  }
}

void GlibcLongDouble(benchmark::State& state, const LibraryCase* c) {
  Peer(state, *c, [c](Real x) { return c->LongDouble(x); });
}

void GlibcDouble(benchmark::State& state, const LibraryCase* c) {
  Peer(state, *c, [c](Real x) { return c->Double(static_cast<double>(x)); });
}

const bool kRegistered = [] {
  for (const LibraryCase& c : kCases) {
    const std::string name = std::string("Library/") + c.Name;
    benchmark::RegisterBenchmark((name + "/builtin").c_str(), Library<false>, &c);
    benchmark::RegisterBenchmark((name + "/builtin_copied").c_str(), Library<true>, &c);
    benchmark::RegisterBenchmark((name + "/glibc_long_double").c_str(), GlibcLongDouble, &c);
    benchmark::RegisterBenchmark((name + "/glibc_double").c_str(), GlibcDouble, &c);
  }
  return true;
}();

}  // namespace
}  // namespace zw
