// The x87 routines against glibc's long double functions, in units in the last place.
#include "engine/builtin/x87_math.h"
#include "engine/builtin/x87_trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "ulp_distance.h"

namespace zw {
namespace {

using testing::UlpDistance;

using Fn = std::function<long double(long double)>;

struct Accuracy {
  const char* name;
  Fn ours, glibc;
  long double from, to;  // |x| logarithmically spread over [from, to], both signs
  double maxUlps;
};

// The largest distance found, with the argument where it was.
std::pair<double, long double> WorstOver(const Accuracy& a, int samples) {
  std::mt19937_64 rng(12345);
  const long double logFrom = std::log(a.from), logTo = std::log(a.to);
  std::pair<double, long double> worst{0, 0};
  for (int i = 0; i < samples; ++i) {
    const long double u = (long double)(rng() >> 11) * 0x1p-53L;
    long double x = std::exp(logFrom + u * (logTo - logFrom));
    if (rng() & 1) x = -x;
    const double d = UlpDistance(a.ours(x), a.glibc(x));
    if (d > worst.first) worst = {d, x};
  }
  return worst;
}

long double Sinl(long double x) { return std::sin(x); }
long double Cosl(long double x) { return std::cos(x); }
long double Tanl(long double x) { return std::tan(x); }

TEST(X87Math, AgreesWithGlibcWithinAFewUlps) {
  const Accuracy table[] = {
      {"sin tiny", x87::Sin, Sinl, 1e-4940L, 1e-8L, 0},
      {"sin", x87::Sin, Sinl, 1e-8L, 100, 3},
      {"sin large", x87::Sin, Sinl, 100, 1e6L, 3},
      {"sin huge", x87::Sin, Sinl, 1e6L, 1e15L, 3},
      {"sin beyond", x87::Sin, Sinl, 1e15L, 1e4000L, 0},
      {"cos tiny", x87::Cos, Cosl, 1e-4940L, 2e-10L, 0},
      {"cos", x87::Cos, Cosl, 1e-8L, 100, 3},
      {"cos large", x87::Cos, Cosl, 100, 1e6L, 3},
      {"cos huge", x87::Cos, Cosl, 1e6L, 1e15L, 3},
      {"tan tiny", x87::Tan, Tanl, 1e-4940L, 2e-10L, 0},
      {"tan", x87::Tan, Tanl, 1e-8L, 100, 5},
      {"tan large", x87::Tan, Tanl, 100, 1e6L, 5},
      {"tan huge", x87::Tan, Tanl, 1e6L, 1e15L, 5},
      {"arctan", x87::ArcTan, [](long double x) { return std::atan(x); }, 1e-4940L, 1e4930L, 2},
      {"arcsin", x87::ArcSin, [](long double x) { return std::asin(x); }, 1e-4940L, 1, 3},
      {"arccos", x87::ArcCos, [](long double x) { return std::acos(x); }, 1e-30L, 1, 3},
      {"ln", [](long double x) { return x87::Ln(std::fabs(x)); },
       [](long double x) { return std::log(std::fabs(x)); }, 1e-4940L, 1e4930L, 2},
      {"ln near 1", [](long double x) { return x87::Ln(1 + x); },
       [](long double x) { return std::log(1 + x); }, 1e-20L, 0.5L, 2},
      {"log2", [](long double x) { return x87::Log2(std::fabs(x)); },
       [](long double x) { return std::log2(std::fabs(x)); }, 1e-4940L, 1e4930L, 2},
      {"exp", x87::Exp, [](long double x) { return std::exp(x); }, 1e-30L, 11400, 3},
  };
  for (const Accuracy& a : table) {
    const auto [ulps, at] = WorstOver(a, 20000);
    EXPECT_LE(ulps, a.maxUlps) << a.name << " at " << static_cast<double>(at);
  }
}

// Within one unit in the last place of expl: 200,000 arguments spread logarithmically and
// 100,000 evenly over the finite range, and the ends of the table's range, the overflow and
// the gradual underflow.
TEST(X87Math, ExpWithinOneUlpOfExpl) {
  const auto expl = [](long double x) { return std::exp(x); };
  const Accuracy spread{"exp", x87::Exp, expl, 1e-30L, 11400, 1};
  const auto [ulps, at] = WorstOver(spread, 200000);
  EXPECT_LE(ulps, 1) << static_cast<double>(at);
  std::mt19937_64 rng(777);
  double worst = 0;
  long double worstAt = 0;
  const auto check = [&](long double x) {
    const double d = UlpDistance(x87::Exp(x), expl(x));
    if (d > worst) worst = d, worstAt = x;
  };
  for (int i = 0; i < 100000; ++i) check(-11400 + 22800 * ((long double)(rng() >> 11) * 0x1p-53L));
  for (const long double edge : {11350.0L, -11350.0L, 11356.0L, 11356.5L, -11355.0L, -11390.0L,
                                 -11398.0L, 0x1p-64L, -0x1p-64L, 1e-4940L, 0.5L, 1.0L}) {
    long double x = edge;
    for (int step = 0; step < 3; ++step) x = std::nextafter(x, -20000.0L);
    for (int step = 0; step < 7; ++step, x = std::nextafter(x, 20000.0L)) check(x);
  }
  EXPECT_LE(worst, 1) << static_cast<double>(worstAt);
}

struct TrigWorst {
  double sin = 0, cos = 0, tan = 0;
  void Add(long double x) {
    sin = std::max(sin, UlpDistance(x87::Sin(x), std::sin(x)));
    cos = std::max(cos, UlpDistance(x87::Cos(x), std::cos(x)));
    tan = std::max(tan, UlpDistance(x87::Tan(x), std::tan(x)));
  }
  void Expect(const char* where) const {
    EXPECT_LE(sin, 3) << where;
    EXPECT_LE(cos, 3) << where;
    EXPECT_LE(tan, 5) << where;
  }
};

// Every 2^-14 over [-10, 10], offset so that the points are not dyadic.
TEST(X87Math, TrigonometryOverADenseSweep) {
  TrigWorst worst;
  for (long double x = -10 + 0x1p-20L / 3; x < 10; x += 0x1p-14L) worst.Add(x);
  worst.Expect("sweep");
}

// The closest the 80-bit values come to k pi/2, where the reduction cancels all but the last
// bits: small k, the multiples of pi up to the long range, and both signs.
TEST(X87Math, NearMultiplesOfHalfPi) {
  TrigWorst worst;
  for (long k = 1; k < 2000000000L; k = k * 3 / 2 + 1) {
    for (const long double sign : {1.0L, -1.0L}) {
      long double x = sign * k * x87::kHalfPi;
      for (int step = 0; step < 4; ++step, x = std::nextafter(x, sign * 1e30L)) worst.Add(x);
      x = std::nextafter(sign * k * x87::kHalfPi, 0.0L);
      worst.Add(x);
    }
  }
  worst.Expect("near k pi/2");
}

// Where the reduction changes: 2^-32 (tiny), 2^11 (three pieces of pi/2 to four), 2^32
// (glibc's reduction), each with its neighbours and both signs.
TEST(X87Math, TrigonometryAtTheRangeBoundaries) {
  TrigWorst worst;
  for (const long double bound : {0x1p-32L, 0x1p11L, 0x1p32L}) {
    for (const long double sign : {1.0L, -1.0L}) {
      const long double x = sign * bound;
      for (const long double y : {std::nextafter(x, 0.0L), x, std::nextafter(x, 2 * x)})
        worst.Add(y);
    }
  }
  worst.Expect("range boundaries");
}

TEST(X87Math, SpecialArguments) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double denormal = 0x1p-16440L;
  for (const Fn& f : {Fn(x87::Sin), Fn(x87::Cos), Fn(x87::Tan)}) {
    EXPECT_TRUE(std::isnan(f(inf)));
    EXPECT_TRUE(std::isnan(f(-inf)));
    EXPECT_TRUE(std::isnan(f(nan)));
    EXPECT_TRUE(std::isnan(f(-nan)));
  }
  for (const long double tiny : {denormal, 0x1p-16385L, 0x1p-16382L, 0.0L}) {
    for (const long double x : {tiny, -tiny}) {
      EXPECT_EQ(x87::Sin(x), x);
      EXPECT_EQ(std::signbit(x87::Sin(x)), std::signbit(x));
      EXPECT_EQ(x87::Tan(x), x);
      EXPECT_EQ(std::signbit(x87::Tan(x)), std::signbit(x));
      EXPECT_EQ(x87::Cos(x), 1);
    }
  }
  EXPECT_EQ(x87::Sin(1e4000L), std::sin(1e4000L));  // glibc's reduction beyond 2^32
  EXPECT_EQ(x87::Cos(-0x1p16383L), std::cos(-0x1p16383L));
  EXPECT_EQ(x87::Exp(inf), inf);
  EXPECT_EQ(x87::Exp(-inf), 0);
  EXPECT_EQ(x87::Exp(0), 1);
  EXPECT_EQ(x87::Exp(11357), inf);
  EXPECT_EQ(x87::Exp(11356), std::exp(11356.0L));
  EXPECT_EQ(x87::Exp(-11390), std::exp(-11390.0L));  // a denormal result
  EXPECT_EQ(x87::Exp(-11500), 0);
  EXPECT_TRUE(std::isnan(x87::Exp(nan)));
  EXPECT_EQ(x87::Ln(1), 0);
  EXPECT_EQ(x87::Ln(0), -inf);
  EXPECT_EQ(x87::Ln(inf), inf);
  EXPECT_TRUE(std::isnan(x87::Ln(-1)));
  EXPECT_EQ(x87::Ln(denormal), std::log(denormal));
  EXPECT_TRUE(std::isnan(x87::ArcSin(1.0000000001L)));
  EXPECT_TRUE(std::isnan(x87::ArcCos(-inf)));
  EXPECT_EQ(x87::ArcSin(1), x87::kHalfPi);
  EXPECT_EQ(x87::ArcCos(-1), x87::kPi);
  EXPECT_EQ(x87::FPrem(-7, 3), -1);
  EXPECT_EQ(x87::FPrem(1e4000L, 3), std::fmod(1e4000L, 3.0L));  // many partial steps
}

}  // namespace
}  // namespace zw
