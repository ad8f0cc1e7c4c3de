// Cutting, valuing and combining pieces, and the faults of combination steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/arithmetic/power.h"
#include "engine_fixture.h"

namespace zw::test {
namespace {

// x = 3, A = 2, E = 10; no user or library functions.
Engine Basic() {
  Engine engine;
  engine.SetConstant('A', 2);
  engine.SetConstant('E', 10);
  return engine;
}

TEST(Evaluator, CutsValuesAndCombinesByLevel) {
  ExpectCases(Basic(),
              {
                  {"2+3*4", 14},       {"1-2+3", 2},       {"2^3*2", 16},
                  {"-2^2", -4},        {"--2", 2},         {"3-(-2)", 5},
                  {"((2))", 2},        {"-x^2", -9},       {"10-4-3", 3},
                  {"12/3/2", 2},       {"2^3^2", 64},      {"2*3^2", 18},
                  {"8/2/2*3", 6},      {"x+", 3},          {"2*-3", -1},
                  {"x*-1", 2},         {"x--1", 4},        {"x+-1", 2},
                  {"2**3", kUndefined}, {"2^-1", 0.5},     {"2^-x", kUndefined},
                  {"2^(-x)", 0.125},   {"2^-2^2", 0.0625}, {"1/0", kUndefined},
                  {"2/(x-3)", kUndefined}, {"0^0", 1},     {"0^-1", kUndefined},
                  {"(-8)^(1/3)", kUndefined}, {"(x+1", kUndefined}, {"(2)3", kUndefined},
                  {"-", kUndefined},   {"", kUndefined},   {"()", kUndefined},
                  {"1+()", kUndefined}, {"x)+1(", kUndefined}, {"(8)/(2)", 4},
              },
              3);
}

TEST(Evaluator, ImplicitMultiplicationAndNames) {
  ExpectCases(Basic(),
              {
                  {"2x", 6},          {"3(x+1)", 12},    {"(x+1)(x-1)", 8},
                  {"3a", 6},          {"x2", kUndefined}, {"x(2)", kUndefined},
                  {"a", 2},           {"A", 2},           {"X", 3},
                  {"1e5", kUndefined}, {"1.5e", 15},     {"2x^2", 18},
                  {"(2)x", 6},        {"_", kUndefined},  {"2_", kUndefined},
                  {"\xE4", kUndefined},  // not an ASCII letter, so no name
              },
              3);
}

TEST(Evaluator, BlanksAndNumberSyntax) {
  ExpectCases(Basic(),
              {
                  {"2 + 3", 5},       {" \t\r\n2*3\x01 ", 6}, {"2 ^ 3", kUndefined},
                  {"x^ 2", 9},        {"x ^2", kUndefined},  {"3 a", kUndefined},
                  {"2.E3", 2000},     {".", 0},              {"5.", 5},
                  {".5", 0.5},        {"+2", 2},             {"+x", kUndefined},
                  {"2,5", kUndefined}, {"1.e2", 100},        {"S in(1)", kUndefined},
                  {"1.e-2", kUndefined},  // the minus cuts: 1.e has no exponent digits
              },
              3);
}

// A literal that overflows or turns into NaN while it is read does not read.
TEST(Evaluator, LiteralsThatOverflowAreUndefined) {
  const std::string longDigits(6000, '9');
  ExpectCases(Basic(),
              {
                  {"1.E5000", kUndefined},
                  {"0.E5000", kUndefined},
                  {"1+1.E5000", kUndefined},
              },
              3);
  EXPECT_EQ(Basic().Reference(longDigits), kUndefined);
  EXPECT_EQ(Basic().Reference("0." + longDigits), kUndefined);
  EXPECT_NEAR(static_cast<double>(*Basic().Reference("1.E4000") / 1e4000L), 1, 1e-15);
}

TEST(Evaluator, FaultsOfCombinationStepsAreUndefined) {
  Engine engine = Basic();
  engine.SetConstant('B', std::numeric_limits<Real>::infinity());
  engine.SetConstant('C', std::numeric_limits<Real>::quiet_NaN());
  ExpectCases(engine,
              {
                  {"10^5000", kUndefined},          // overflow in the power
                  {"1.E4000*1.E4000", kUndefined},  // overflow in a product
                  {"1.E4000/1.E4000", 1},
                  {"(1/1.E4000)*(1/1.E4000)", 0},   // underflow is no fault
                  {"1/3", 1.0L / 3},                // inexact is no fault
                  {"b-b", kUndefined},              // inf - inf
                  {"b+1", std::numeric_limits<Real>::infinity()},
                  {"0*b", kUndefined},
                  {"c+1", kUndefined},              // NaN after a combination
                  {"0^0.5", 0},
                  {"0^(-0.5)", kUndefined},
                  {"(-2)^3", -8},
                  {"(-2)^-2", 0.25},
              },
              3);
  // The first piece and a lone constant are never tested.
  EXPECT_TRUE(std::isnan(*engine.Reference("c")));
  EXPECT_EQ(engine.Reference("b"), std::numeric_limits<Real>::infinity());
}

// No square beyond the last bit of the exponent is formed, so none can overflow.
TEST(Evaluator, PowersNearTheTopOfTheRange) {
  const Engine engine = Basic();
  EXPECT_TRUE(engine.Reference("1.E3000^1").has_value());
  EXPECT_TRUE(engine.Reference("1.E2000^2").has_value());
  EXPECT_TRUE(engine.Reference("1.E1000^3").has_value());
  EXPECT_EQ(engine.Reference("1.E1000^5"), kUndefined);
}

TEST(Evaluator, FamilyParameterAndItsCase) {
  Engine engine = Basic();
  engine.SetConstant('K', 4);
  for (const char* text : {"k", "K"}) {
    EXPECT_EQ(engine.Reference(text, 3, 'k', 9), Outcome(9)) << text;
    EXPECT_EQ(engine.Reference(text, 3, 'K', 9), Outcome(9)) << text;
    EXPECT_EQ(engine.Reference(text, 3), Outcome(4)) << text;
  }
  // x always names the variable.
  EXPECT_EQ(engine.Reference("x", 3, 'x', 9), Outcome(3));
}

TEST(Evaluator, LevelsOutsideTheTableAreUndefined) {
  const Engine engine = Basic();
  bool undefined = false;
  EvaluateReference(engine.Env(), "1", undefined, engine.constants, 0, 5);
  EXPECT_TRUE(undefined);
  EvaluateReference(engine.Env(), "1", undefined, engine.constants, 0, -1);
  EXPECT_TRUE(undefined);
}

TEST(Power, RulesInOrder) {
  const Real inf = std::numeric_limits<Real>::infinity();
  EXPECT_EQ(Power(0, 0), 1);
  EXPECT_EQ(Power(inf, 0), 1);
  EXPECT_EQ(Power(0, 7.5), 0);
  // Repeated squaring: exactly the product of the squares, at any magnitude up to 2^31-1.
  EXPECT_EQ(Power(3, 13), 1594323);
  EXPECT_EQ(Power(-1, 2147483647), -1);
  EXPECT_EQ(Power(1, -2147483647), 1);
  EXPECT_EQ(Power(2, -3), 0.125);
  EXPECT_NEAR(static_cast<double>(Power(2, 0.5)), std::sqrt(2.0), 1e-15);
  // Beyond 2^31-1 the exponential form: 1^(2^31) through exp(2^31 * 0).
  EXPECT_EQ(Power(1, 2147483648.0L), 1);
}

}  // namespace
}  // namespace zw::test
