// Numbers the program writes into texts that are evaluated again read back to the same 80-bit
// value, through the text-cutting reference and through the public entry point alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "document/numbers.h"
#include "engine_fixture.h"

namespace zw::test {
namespace {

std::string Hex10(Real value) {
  std::uint8_t bytes[10];
  StoreReal10(value, bytes);
  std::string hex;
  for (int i = 9; i >= 0; --i) {
    static const char digits[] = "0123456789abcdef";
    hex += digits[bytes[i] >> 4];
    hex += digits[bytes[i] & 15];
  }
  return hex;
}

// Both evaluation paths give exactly the written value.
void ExpectReadsBack(const Engine& engine, Real value) {
  const std::string text = FormatReadBack(value);
  for (const Outcome& back : {engine.Reference(text), engine.Public(text)}) {
    ASSERT_TRUE(back.has_value()) << text << " for " << Hex10(value);
    EXPECT_EQ(Hex10(*back), Hex10(value)) << text;
  }
}

TEST(FormatReadBack, ValuesThatTheGeneralFormatLosesReadBackExactly) {
  const Engine engine;
  struct Case {
    Real value;
    const char* text;  // the expected text where its form matters; null when any exact one does
  };
  const Case cases[] = {
      {1E-5L, "0.00001"},
      {2.5E-7L, "0.00000025"},
      {1.5E20L, "150000000000000000000"},
      {-2.5L, "-2.5"},
      {0, "0"},
      {-0.0L, nullptr},
      {1.0L / 3, nullptr},
      {-2.0L / 3, nullptr},
      {-1E-300L, nullptr},
      {std::numeric_limits<Real>::max(), nullptr},
      {-std::numeric_limits<Real>::max(), nullptr},
      {std::numeric_limits<Real>::min(), nullptr},
      {std::numeric_limits<Real>::denorm_min(), nullptr},
      {std::numeric_limits<Real>::denorm_min() * 12345, nullptr},
      {0.1L, nullptr},
      {18446744073709551615.0L, "18446744073709551615"},
      {1E30L, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex10(c.value));
    if (c.text != nullptr) {
      EXPECT_EQ(FormatReadBack(c.value), c.text);
    }
    ExpectReadsBack(engine, c.value);
  }
  // The general format, by contrast, is read as something else or not at all.
  EXPECT_NE(engine.Reference(FormatGeneral(1E-5L)), Outcome(1E-5L));
  EXPECT_FALSE(engine.Reference(FormatGeneral(1.5E20L)).has_value());
}

TEST(FormatReadBack, RandomBitPatternsReadBackExactly) {
  const Engine engine;
  std::mt19937_64 random(20260501);
  for (int i = 0; i < 20000; ++i) {
    std::uint8_t bytes[10];
    const std::uint64_t mantissa = random();
    const std::uint16_t signAndExponent = static_cast<std::uint16_t>(random());
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    Real value = LoadReal10(bytes);
    // Only values the FPU itself produces: normals with their integer bit, and denormals.
    if (!std::isfinite(value) || std::fpclassify(value) == FP_NAN) continue;
    value = value * 1;  // a pseudo-denormal or unnormal encoding becomes the canonical one
    if (!std::isfinite(value)) continue;
    ExpectReadsBack(engine, value);
    if (HasFailure()) return;
  }
  // Values of everyday magnitudes: quotients of small integers.
  for (int i = 0; i < 5000; ++i) {
    const Real value = static_cast<Real>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                       static_cast<Real>(random() % 9999 + 1);
    ExpectReadsBack(engine, value);
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace zw::test
