#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "document/numbers.h"

namespace zw {
namespace {

constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

// Bit-exact comparison: the reader's rounding is part of its contract.
bool SameBits(Real a, Real b) {
  std::uint8_t x[10], y[10];
  StoreReal10(a, x);
  StoreReal10(b, y);
  return std::memcmp(x, y, 10) == 0;
}

struct ReadCase {
  const char* text;
  Real value;
};

TEST(ReadNumber, ReadsTheNumberSyntax) {
  const ReadCase cases[] = {
      {"0", 0},          {"42", 42},        {"  7", 7},          {"-3", -3},
      {"+2", 2},         {"5.", 5},         {".5", 0.5L},        {".", 0},
      {"-.", -0.0L},         {"2.E3", 2000},    {"2.e3", 2000},      {"2.5E+2", 250},
      {"1.E-2", 0.01L},  {"12.5e-1", 1.25L}, {"  -0.25", -0.25L}, {"007", 7},
      {".E5", 0},        {"1.E0000000000000000000000000003", 1000},
  };
  for (const ReadCase& c : cases) {
    const std::optional<Real> read = ReadNumber(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_TRUE(SameBits(*read, c.value)) << c.text << " read as " << *read;
  }
  EXPECT_TRUE(std::signbit(*ReadNumber("-0")));
}

TEST(ReadNumber, RefusesTextsThatAreNotExactlyANumber) {
  const char* const cases[] = {
      "",     " ",     "+",    "-",     "2 ",   "\t2",  "2,5",  "1e",  "1.E",  "1.E+",
      "E5",   "+E5",   "1.5x", "--2",   "2..3", "1.2.3", "x",   "1.E5.", "0x10", "1 .5",
      "1.E 5", "inf",  "nan",
  };
  for (const char* text : cases) EXPECT_FALSE(ReadNumber(text).has_value()) << '"' << text << '"';
}

TEST(ReadNumber, OverflowAndNaNDoNotReadButUnderflowReadsAsZero) {
  EXPECT_FALSE(ReadNumber("1.E5000").has_value());
  EXPECT_FALSE(ReadNumber("-1.E5000").has_value());
  EXPECT_FALSE(ReadNumber("0.E5000").has_value());  // 0 x infinite power
  EXPECT_FALSE(ReadNumber(std::string(5000, '9')).has_value());
  EXPECT_FALSE(ReadNumber("1." + std::string(100000, '7')).has_value());  // digits overflow
  EXPECT_FALSE(ReadNumber("1.E" + std::string(50, '9')).has_value());  // exponent saturates
  EXPECT_TRUE(SameBits(*ReadNumber("1.E-5000"), 0));
  EXPECT_TRUE(SameBits(*ReadNumber("1.E-" + std::string(50, '9')), 0));
  // Largest finite and a value near the bottom of the normal range still read.
  EXPECT_TRUE(std::isfinite(*ReadNumber("1.1E4932")));
  EXPECT_GT(*ReadNumber("1.E-4900"), 0);
  // Many leading zeros after the point keep their weight.
  EXPECT_TRUE(SameBits(*ReadNumber("0." + std::string(40, '0') + "1E41"), 1));
}

// value*10+digit in 80 bits, then one division by the exact power 10^count.
Real Accumulated(const std::string& digits, int fractionDigits) {
  Real value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  Real power = 1;
  for (int i = 0; i < fractionDigits; ++i) power *= 10;
  return value / power;
}

TEST(ReadNumber, LongDigitStringsFollowTheAccumulationNotCorrectRounding) {
  struct LongCase {
    std::string integerPart, fractionPart;
  };
  const LongCase cases[] = {
      {"12345678901234567890123", ""},
      {"98765432109876543219", "87"},
      {"0", "1234567890123456789012345"},
      {"3", "14159265358979323846264"},
      {"18446744073709551617", ""},  // 2^64 + 1
  };
  bool someDifferFromStrtold = false;
  for (const LongCase& c : cases) {
    const std::string text = c.integerPart + "." + c.fractionPart;
    const Real expected = Accumulated(c.integerPart + c.fractionPart,
                                      static_cast<int>(c.fractionPart.size()));
    const std::optional<Real> read = ReadNumber(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_TRUE(SameBits(*read, expected)) << text;
    if (!SameBits(*read, std::strtold(text.c_str(), nullptr))) someDifferFromStrtold = true;
  }
  EXPECT_TRUE(someDifferFromStrtold);
}

struct FormatCase {
  Real value;
  const char* text;
};

TEST(FormatGeneral, WritesFifteenSignificantDigitsInFixedOrExponentForm) {
  const FormatCase cases[] = {
      {0, "0"},
      {-0.0L, "0"},
      {1, "1"},
      {-2.5L, "-2.5"},
      {0.1L + 0.2L, "0.3"},
      {1.0L / 3, "0.333333333333333"},
      {2.0L / 3, "0.666666666666667"},
      {-2.0L / 3, "-0.666666666666667"},
      {0.0001L, "0.0001"},
      {0.00012345L, "0.00012345"},
      {0.00001L, "1E-5"},
      {0.000015L, "1.5E-5"},
      {1.5E20L, "1.5E20"},
      {1E15L, "1E15"},
      {999999999999999.0L, "999999999999999"},
      {999999999999999.9L, "1E15"},
      {123456789012345678.0L, "1.23456789012346E17"},
      {100, "100"},
      {1234567.125L, "1234567.125"},
      {-1E-300L, "-1E-300"},
      {1E4000L, "1E4000"},
      {std::numeric_limits<Real>::denorm_min(), "3.64519953188247E-4951"},
      {kInf, "INF"},
      {-kInf, "-INF"},
      {kNaN, "NAN"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text);
}

TEST(FormatFixed, ThreeDecimalsAndAtMostThreeOrSixDecimals) {
  const FormatCase fixed3[] = {
      {2, "2.000"},     {2.5L, "2.500"},   {-1.23456L, "-1.235"}, {-0.0004L, "0.000"},
      {1.0625L, "1.062"}, {1234.5L, "1234.500"}, {kInf, "INF"},     {kNaN, "NAN"},
  };
  for (const FormatCase& c : fixed3) EXPECT_EQ(FormatFixed3(c.value), c.text);

  const FormatCase max3[] = {
      {2.5L, "2.5"}, {2, "2"},          {1.23456L, "1.235"}, {-0.0001L, "0"},
      {10, "10"},    {0.1L + 0.2L, "0.3"}, {-3.0004L, "-3"},  {-kInf, "-INF"},
  };
  for (const FormatCase& c : max3) EXPECT_EQ(FormatMaxDecimals(c.value, 3), c.text);

  const FormatCase max6[] = {
      {1.23456789L, "1.234568"}, {0.5L, "0.5"}, {100, "100"}, {-0.0000004L, "0"},
  };
  for (const FormatCase& c : max6) EXPECT_EQ(FormatMaxDecimals(c.value, 6), c.text);
}

// The fixed formats take a fast integer path for most values; it must give the library's
// exactly rounded digits everywhere, ties and carries into the integer part included.
TEST(FormatFixed, AgreesWithTheLibraryConversion) {
  auto library = [](Real value, int decimals) {
    char buffer[5000];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                   std::chars_format::fixed, decimals).ptr;
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
      while (text.back() == '0') text.pop_back();
      if (text.back() == '.') text.pop_back();
    }
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
  };
  std::mt19937_64 random(7);
  std::vector<Real> values = {0.0L, -0.0L, 0.0000005L, 0.0000015L, 0.9999995L, 1.0625L,
                              9223372036854775807.0L, -9223372036854775807.0L,
                              9223372036854775808.0L, 1E-4940L, 0.5L, 2.5L, 3.5L};
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    // Short binary fractions give exact decimal ties; long ones the general case.
    const int shift = static_cast<int>(random() % 90) - 10;
    const Real value = std::ldexp(static_cast<Real>(bits >> (random() % 64)), -shift);
    values.push_back(random() & 1 ? -value : value);
  }
  for (Real value : values) {
    for (int decimals : {0, 3, 6, 9}) {
      ASSERT_EQ(FormatMaxDecimals(value, decimals), library(value, decimals))
          << static_cast<double>(value) << " with " << decimals;
    }
  }
}

TEST(Formats, IgnoreTheLocaleDecimalSeparator) {
  // A Qt program may switch LC_NUMERIC; the formats keep ".".
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
    GTEST_SKIP() << "no German locale installed";
  const std::string general = FormatGeneral(2.5L), fixed = FormatFixed3(2.5L);
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(general, "2.5");
  EXPECT_EQ(fixed, "2.500");
}

TEST(Rounding, HalvesGoToEvenAndConversionsCheckTheRange) {
  const FormatCase halves[] = {{2.5L, "2"}, {3.5L, "4"}, {-2.5L, "-2"}, {0.5L, "0"},
                               {-1.5L, "-2"}, {2.4999L, "2"}};
  for (const FormatCase& c : halves) EXPECT_EQ(FormatGeneral(RoundHalfEven(c.value)), c.text);

  EXPECT_EQ(RoundToInt64(2.5L), 2);
  EXPECT_EQ(RoundToInt64(-7.5L), -8);
  EXPECT_EQ(RoundToInt64(-9223372036854775808.0L), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(RoundToInt64(9223372036854775807.0L), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(TruncToInt64(-2.9L), -2);
  EXPECT_EQ(TruncToInt64(9223372036854775807.0L), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(RoundToInt32(2147483647.4L), 2147483647);
  EXPECT_EQ(RoundToInt32(-2147483648.5L), -2147483648);  // rounds to even: in range

  const Real outOfRange64[] = {9223372036854775808.0L, -9223372036854775809.0L, 1E30L,
                               kInf, -kInf, kNaN};
  for (Real v : outOfRange64) {
    EXPECT_FALSE(RoundToInt64(v).has_value()) << v;
    EXPECT_FALSE(TruncToInt64(v).has_value()) << v;
  }
  const Real outOfRange32[] = {2147483647.5L, -2147483649.0L, kInf, kNaN};
  for (Real v : outOfRange32) EXPECT_FALSE(RoundToInt32(v).has_value()) << v;
}

}  // namespace
}  // namespace zw
