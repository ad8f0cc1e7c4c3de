// The x87 routines against glibc's long double functions, in units in the last place.
#include "engine/builtin/x87_math.h"
#include "engine/builtin/x87_trigonometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

namespace zw {
namespace {

// Position of v on the line of all 80-bit values, so that neighbours differ by 1.
__int128 Ordinal(long double v) {
  unsigned char bytes[16] = {};
  std::memcpy(bytes, &v, 10);
  std::uint64_t mantissa;
  std::uint16_t signExponent;
  std::memcpy(&mantissa, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  const int exponent = signExponent & 0x7fff;
  const __int128 magnitude =
      exponent == 0 ? __int128(mantissa)
                    : __int128(exponent) * (__int128(1) << 63) + (mantissa - (1ULL << 63));
  return (signExponent & 0x8000) ? -magnitude : magnitude;
}

double UlpDistance(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : 1e30;
  if (a == b) return 0;  // also +0 and -0
  const __int128 d = Ordinal(a) - Ordinal(b);
  return double(d < 0 ? -d : d);
}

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
      {"cos", x87::Cos, Cosl, 1e-8L, 100, 3},
      {"cos large", x87::Cos, Cosl, 100, 1e6L, 3},
      {"cos huge", x87::Cos, Cosl, 1e6L, 1e15L, 3},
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

TEST(X87Math, NearMultiplesOfHalfPi) {
  double worst = 0;
  for (long k = 1; k < 100000; k = k * 3 / 2 + 1) {
    long double x = k * x87::kHalfPi;
    for (int step = 0; step < 4; ++step, x = std::nextafter(x, 1e30L)) {
      worst = std::max({worst, UlpDistance(x87::Sin(x), std::sin(x)),
                        UlpDistance(x87::Cos(x), std::cos(x)),
                        UlpDistance(x87::Tan(x), std::tan(x))});
    }
  }
  EXPECT_LE(worst, 5);
}

TEST(X87Math, SpecialArguments) {
  const long double inf = std::numeric_limits<long double>::infinity();
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double denormal = 0x1p-16440L;
  for (const Fn& f : {Fn(x87::Sin), Fn(x87::Cos), Fn(x87::Tan)}) {
    EXPECT_TRUE(std::isnan(f(inf)));
    EXPECT_TRUE(std::isnan(f(-inf)));
    EXPECT_TRUE(std::isnan(f(nan)));
  }
  EXPECT_EQ(x87::Sin(denormal), denormal);
  EXPECT_EQ(x87::Tan(-denormal), -denormal);
  EXPECT_EQ(x87::Cos(denormal), 1);
  EXPECT_EQ(x87::Sin(-0.0L), 0);
  EXPECT_TRUE(std::signbit(x87::Sin(-0.0L)));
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
