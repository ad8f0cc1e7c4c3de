// The built-in Exp per argument over one screen width of x in [-4, 4] (as Exp(-x^2) and
// Exp(x) meet them), beside the plain x87 sequence that is its floor (fldl2e, fmul, frndint,
// fsub, f2xm1, fld1, fadd, fscale: no range checks, no careful reduction) and beside the
// earlier whole-range routine on f2xm1 and fscale. Counter ns_per_x.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "engine/builtin/x87_math.h"

namespace zw {
namespace {

constexpr std::size_t kColumns = 1921;

const std::array<long double, kColumns>& Arguments() {
  static const std::array<long double, kColumns> xs = [] {
    std::array<long double, kColumns> a{};
    for (std::size_t i = 0; i < kColumns; ++i)
      a[i] = -4 + 8 * static_cast<long double>(i) / (kColumns - 1);
    return a;
  }();
  return xs;
}

long double PlainX87Exp(long double x) {
  long double r;
  asm("fldl2e\n\t"
      "fmulp\n\t"
      "fld %%st(0)\n\t"
      "frndint\n\t"
      "fsubr %%st, %%st(1)\n\t"
      "fxch\n\t"
      "f2xm1\n\t"
      "fld1\n\t"
      "faddp\n\t"
      "fscale\n\t"
      "fstp %%st(1)"
      : "=t"(r)
      : "0"(x));
  return r;
}

template <long double (*F)(long double)>
void Run(benchmark::State& state) {
  const auto& xs = Arguments();
  std::array<long double, kColumns> out{};
  std::int64_t runs = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    for (std::size_t i = 0; i < kColumns; ++i) out[i] = F(xs[i]);
    benchmark::DoNotOptimize(out.data());
    ++runs;
  }
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  state.counters["ns_per_x"] = elapsed.count() / static_cast<double>(runs * kColumns);
}

BENCHMARK(Run<x87::Exp>)->Name("Exp/builtin");
BENCHMARK(Run<PlainX87Exp>)->Name("Exp/plain_x87_floor");
BENCHMARK(Run<x87::ExpAnywhere>)->Name("Exp/f2xm1_fscale_whole_range");

}  // namespace
}  // namespace zw
