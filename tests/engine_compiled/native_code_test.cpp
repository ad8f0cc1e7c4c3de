// Native code against the reference: generated texts without calls, run one x at a time and
// in bulk over x values at the edges of the format and of the fault rules (an unsure x is
// decided by the interpreter, so it only has to be rare); programs beyond the register stack
// stay interpreted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <memory>
#include <string>
#include <vector>

#include "comparison_fixture.h"
#include "engine/compiled_compiler.h"
#include "engine/compiled_runner.h"
#include "engine/native_compiler.h"
#include "expression_generator.h"

namespace zw::testing {
namespace {

struct Parameter {
  char Letter;
  Real Value;
};

class NativeCodeTest : public ::testing::Test {
 protected:
  NativeCodeTest() {
    xs_ = {3, 0, -2.5L, 1e300L, 1e-4000L, 1e2466L, std::numeric_limits<Real>::infinity(),
           std::numeric_limits<Real>::quiet_NaN(), 0.5L, -7};
    for (Real edge : EdgeValues()) xs_.push_back(edge);
  }

  // Compares native runs with the reference for every x; false when there is no native code.
  bool CompareNative(const std::string& text, Parameter parameter) {
    const CompiledProgram program = CompileExpression(text, 0);
    const std::unique_ptr<NativeCode> native = CompileNative(program);
    if (!native) return false;
    const int paramIndex = ParameterIndex(parameter.Letter);
    std::vector<Real> bulk(xs_.size());
    std::vector<unsigned char> bulkStatus(xs_.size());
    const std::size_t unsure = native->Bulk()(xs_.data(), constants_.data(), &parameter.Value,
                                              paramIndex, bulk.data(), bulkStatus.data(),
                                              xs_.size());
    EXPECT_EQ(unsure, static_cast<std::size_t>(
                          std::count(bulkStatus.begin(), bulkStatus.end(), kNativeUnsure)));
    for (std::size_t i = 0; i < xs_.size(); ++i) {
      bool refUndefined = false;
      const Real ref = EvaluateReference({}, text, refUndefined, constants_, xs_[i], 0,
                                         parameter.Letter, parameter.Value);
      unsigned char status = 0;
      const Real one =
          native->One()(&xs_[i], constants_.data(), &parameter.Value, paramIndex, &status);
      Check(text, xs_[i], "one x", ref, refUndefined, one, status);
      Check(text, xs_[i], "bulk", ref, refUndefined, bulk[i], bulkStatus[i]);
    }
    return true;
  }

  void Check(const std::string& text, Real x, const char* how, Real ref, bool refUndefined,
             Real got, unsigned char status) {
    ++(status == kNativeUnsure ? unsure_ : sure_);
    if (status == kNativeUnsure) return;
    if (!SameOutcome(ref, refUndefined, got, status == kNativeUndefined) && ++mismatches_ <= 20)
      ADD_FAILURE() << how << ": \"" << text << "\" at x=" << static_cast<double>(x);
  }

  const ConstantTable constants_ = EdgeConstants();
  std::vector<Real> xs_;
  int mismatches_ = 0;
  int sure_ = 0;
  int unsure_ = 0;
};

TEST_F(NativeCodeTest, GeneratedTextsAgreeWithTheReference) {
  const std::vector<Parameter> parameters = {{0, 0},   {'k', 9},  {'a', 5},
                                             {'K', -1}, {'b', std::numeric_limits<Real>::quiet_NaN()},
                                             {'x', 4}};
  ExpressionGenerator generator(1224);
  generator.WithoutCalls();
  constexpr int kTexts = 30000;
  int native = 0;
  for (int i = 0; i < kTexts; ++i)
    native += CompareNative(generator.Next(), parameters[static_cast<std::size_t>(i) % parameters.size()]);
  EXPECT_EQ(mismatches_, 0);
  EXPECT_GT(native, kTexts / 20) << "too few texts got native code to show anything";
  EXPECT_GT(sure_, kTexts / 10);  // edge values make many of the others unsure
}

// The fault rules one by one, each at the values where they bite.
TEST_F(NativeCodeTest, EachStepKindAgreesWithTheReference) {
  const char* const texts[] = {
      "x-3",     "3-x",     "x/2",        "2/x",      "x/0",      "x/(x-x)", "x^2",
      "x^3",     "x^-1",    "x^-2",       "0^3",      "(-x)^3",  "x*1.E2466*1.E2466",
      "x^65",    "x^2147483647", "1/(x^2)", "x*x-x*x", "A*x+B",   "F*x",     "G-G",   "2^3^2",
      "(x+1)(x-1)/(x^2+1)", "3x^3-2x+1",   "x^-2147483647", "k*x", "-x"};
  for (const char* text : texts)
    for (const Parameter parameter : {Parameter{0, 0}, Parameter{'k', 2}, Parameter{'g', -1}})
      EXPECT_TRUE(CompareNative(text, parameter)) << text;
  EXPECT_EQ(mismatches_, 0);
}

TEST(NativeCode, FaultFlagsLeftByOthersDoNotMatter) {
  const CompiledProgram program = CompileExpression("x*2+1", 0);
  const std::unique_ptr<NativeCode> native = CompileNative(program);
  ASSERT_TRUE(native);
  const ConstantTable constants{};
  const Real x = 3, param = 0;
  std::feraiseexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO);
  unsigned char status = kNativeUnsure;
  EXPECT_EQ(native->One()(&x, constants.data(), &param, -1, &status), 7);
  EXPECT_EQ(status, kNativeDefined);
  std::feclearexcept(FE_ALL_EXCEPT);
}

// An infinite result is an overflow or comes from an infinite operand: the interpreter tells.
TEST(NativeCode, InfiniteResultsAreDecidedByTheInterpreter) {
  const ConstantTable constants{};
  const Real xs[] = {1e4000L, std::numeric_limits<Real>::infinity(), 2};
  for (const char* text : {"x*x", "x*1.E4000", "1/(1/x)", "x^-2"}) {
    SCOPED_TRACE(text);
    for (const Real& x : xs) {
      bool ref = false, got = false;
      const Real refValue = EvaluateReference({}, text, ref, constants, x);
      Real bulk[kNativeAfterRuns];
      bool bulkUndefined[kNativeAfterRuns];
      const std::vector<Real> same(kNativeAfterRuns, x);
      EvaluateBulk({}, text, constants, same.data(), same.size(), 0, 0, bulk, bulkUndefined);
      const Real gotValue = Evaluate({}, text, got, constants, x);
      EXPECT_TRUE(SameOutcome(refValue, ref, gotValue, got)) << static_cast<double>(x);
      EXPECT_TRUE(SameOutcome(refValue, ref, bulk[0], bulkUndefined[0])) << static_cast<double>(x);
    }
  }
}

TEST(NativeCode, OnlyProgramsThatFitTheRegisterStackAndNeedNoCalls) {
  std::string deep;  // (x+1)*((x+1)*(...x)): twelve products waiting at once
  for (int i = 0; i < 12; ++i) deep.append("(x+1)*(");
  deep.append("x");
  deep.append(12, ')');
  for (const char* text : {"Sin(x)", "x^y", "x^0.5", "x^0", "--x", "a(x)", "x", "2", "1/", ""})
    EXPECT_FALSE(CompileNative(CompileExpression(text, 0))) << text;
  EXPECT_FALSE(CompileNative(CompileExpression(deep, 0)));
  bool undefined = true;
  const ConstantTable constants{};
  // Evaluated often enough to be compiled, or staying interpreted: the same values.
  for (int run = 0; run < 100; ++run) {
    bool refUndefined = true;
    const Real x = run / 10.0L;
    EXPECT_EQ(Evaluate({}, deep, undefined, constants, x),
              EvaluateReference({}, deep, refUndefined, constants, x));
    EXPECT_EQ(Evaluate({}, "x*x-1", undefined, constants, x), x * x - 1);
  }
}

}  // namespace
}  // namespace zw::testing
