// Native code against the reference: generated texts without calls and with library calls
// (the effect library counts them: none may run twice or be left out), one x at a time and
// in bulk, over x values and constants at the edges of the format and of the fault rules;
// programs beyond the register stack stay interpreted; a new load of the libraries makes
// native code with calls be compiled anew.
#include <gtest/gtest.h>

#include <cfenv>
#include <memory>
#include <string>
#include <vector>

#include "comparison_fixture.h"
#include "engine/compiled/compiler.h"
#include "engine/flat/flat_form.h"
#include "engine/compiled/runner.h"
#include "engine/native/native_compiler.h"
#include "expression_generator.h"

namespace zw::testing {
namespace {

struct Parameter {
  char Letter;
  Real Value;
};

const std::vector<Parameter>& Parameters() {
  static const std::vector<Parameter> parameters = {
      {0, 0}, {'k', 9}, {'a', 5}, {'K', -1}, {'b', std::numeric_limits<Real>::quiet_NaN()},
      {'x', 4}};
  return parameters;
}

class NativeCodeTest : public ::testing::Test {
 protected:
  NativeCodeTest() {
    xs_ = {3, 0, -2.5L, 1e300L, 1e-4000L, 1e2466L, std::numeric_limits<Real>::infinity(),
           std::numeric_limits<Real>::quiet_NaN(), 0.5L, -7};
    for (Real edge : EdgeValues()) xs_.push_back(edge);
  }

  // Runs the program through its native code (as every evaluation does once it has it) and
  // compares with the reference for every x; false when the program gets no native code.
  bool CompareNative(const EvalEnvironment& env, const std::string& text, Parameter parameter,
                     const ConstantTable& constants) {
    CompiledProgram program = CompileExpression(text, 0);
    if (ChooseStage(program, 0, env) != Stage::Flat || !AttachNative(program, env.Libraries))
      return false;
    const int paramIndex = ParameterIndex(parameter.Letter);
    for (const Real& x : xs_) {
      bool refUndefined = false, gotUndefined = false;
      envs_.ResetCalls();
      const Real ref = EvaluateReference(env, text, refUndefined, constants, x, 0,
                                         parameter.Letter, parameter.Value);
      const Real refCalls = envs_.Calls();
      envs_.ResetCalls();
      const Real got = RunFlat(program, env.Libraries, constants, paramIndex, parameter.Value,
                               x, gotUndefined);
      const Real gotCalls = envs_.Calls();
      if ((!SameOutcome(ref, refUndefined, got, gotUndefined) || refCalls != gotCalls) &&
          ++mismatches_ <= 20)
        ADD_FAILURE() << "\"" << text << "\" at x=" << static_cast<double>(x) << " parameter "
                      << (parameter.Letter ? parameter.Letter : '0') << ": reference "
                      << (refUndefined ? -1.0 : static_cast<double>(ref)) << " native "
                      << (gotUndefined ? -1.0 : static_cast<double>(got)) << ", calls "
                      << static_cast<double>(refCalls) << "/" << static_cast<double>(gotCalls);
    }
    if (program.UserCalls) ++nativeWithUserCalls_;
    if (program.FlatCalls) ++nativeWithCalls_;
    else CompareBulk(env, program, text, parameter, constants);
    return true;
  }

  void CompareBulk(const EvalEnvironment& env, CompiledProgram& program,
                   const std::string& text, Parameter parameter, const ConstantTable& constants) {
    std::vector<Real> bulk(xs_.size());
    std::unique_ptr<bool[]> undefined(new bool[xs_.size()]);
    RunFlatBulk(program, constants, ParameterIndex(parameter.Letter), parameter.Value,
                xs_.data(), xs_.size(), bulk.data(), undefined.get());
    for (std::size_t i = 0; i < xs_.size(); ++i) {
      bool refUndefined = false;
      const Real ref = EvaluateReference(env, text, refUndefined, constants, xs_[i], 0,
                                         parameter.Letter, parameter.Value);
      if (!SameOutcome(ref, refUndefined, bulk[i], undefined[i]) && ++mismatches_ <= 20)
        ADD_FAILURE() << "bulk: \"" << text << "\" at x=" << static_cast<double>(xs_[i]);
    }
  }

  ComparisonEnvironments envs_;
  const ConstantTable edgeConstants_ = EdgeConstants();
  const ConstantTable plainConstants_ = [] {
    ConstantTable k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<Real>(i) - 7.5L;
    return k;
  }();
  std::vector<Real> xs_;
  int mismatches_ = 0;
  int nativeWithCalls_ = 0;
  int nativeWithUserCalls_ = 0;
};

TEST_F(NativeCodeTest, GeneratedTextsWithoutCallsAgreeWithTheReference) {
  ExpressionGenerator generator(1224);
  generator.WithoutCalls();
  constexpr int kTexts = 30000;
  int native = 0;
  for (int i = 0; i < kTexts; ++i) {
    const Parameter parameter = Parameters()[static_cast<std::size_t>(i) % Parameters().size()];
    native += CompareNative(envs_.WithoutLibraries(), generator.Next(), parameter,
                            i % 2 == 0 ? edgeConstants_ : plainConstants_);
  }
  EXPECT_EQ(mismatches_, 0);
  EXPECT_GT(native, kTexts / 20) << "too few texts got native code to show anything";
}

TEST_F(NativeCodeTest, GeneratedTextsWithCallsAgreeWithTheReference) {
  ExpressionGenerator effects(2412);
  ExpressionGenerator builtin(1712);
  effects.WithoutUserCalls();
  builtin.WithoutUserCalls();
  builtin.SetLibraryNames({"Sin", "Cos", "Tan", "ArcTan", "Pi", "Abs", "Log", "Ln", "Trunc",
                           "Rnd", "Sctn", "Sgn", "Keep", "Md", "Min", "Max", "e", "_Cnt",
                           "Sqrt"});
  constexpr int kTexts = 30000;
  for (int i = 0; i < kTexts; ++i) {
    const bool withBuiltin = i % 2 == 1 && envs_.HasBuiltin();
    const Parameter parameter = Parameters()[static_cast<std::size_t>(i) % Parameters().size()];
    CompareNative(withBuiltin ? envs_.WithBuiltin() : envs_.WithEffects(),
                  withBuiltin ? builtin.Next() : effects.Next(), parameter,
                  i % 3 == 0 ? edgeConstants_ : plainConstants_);
  }
  EXPECT_EQ(mismatches_, 0);
  EXPECT_GT(nativeWithCalls_, kTexts / 50) << "too few texts got native code to show anything";
}

// Calls between the user functions of the comparison environments (a chain, a family, a
// self-calling function, index/value pairs), with the called terms' steps in place.
TEST_F(NativeCodeTest, GeneratedTextsWithUserCallsAgreeWithTheReference) {
  ExpressionGenerator generator(2612);
  constexpr int kTexts = 30000;
  for (int i = 0; i < kTexts; ++i) {
    const Parameter parameter = Parameters()[static_cast<std::size_t>(i) % Parameters().size()];
    CompareNative(i % 2 == 0 ? envs_.WithEffects() : envs_.WithoutLibraries(), generator.Next(),
                  parameter, i % 3 == 0 ? edgeConstants_ : plainConstants_);
  }
  EXPECT_EQ(mismatches_, 0);
  // Most generated texts hold a step native code does not do (a general power, a failure):
  // a few dozen with native code and calls in place is what these seeds give.
  EXPECT_GT(nativeWithUserCalls_, 40) << "too few texts got native code to show anything";
}

// The fault rules one by one, each at the values where they bite.
TEST_F(NativeCodeTest, EachStepKindAgreesWithTheReference) {
  const char* const texts[] = {
      "x-3",     "3-x",     "x/2",        "2/x",      "x/0",      "x/(x-x)", "x^2",
      "x^3",     "x^-1",    "x^-2",       "(0*x)^3",  "(-x)^3",   "x*1.E2466*1.E2466",
      "x^65",    "x^2147483647", "1/(x^2)", "x*x-x*x", "A*x+B",   "F*x",     "G-G",
      "(x-1)^3^2", "(x+1)(x-1)/(x^2+1)", "3x^3-2x+1", "x^-2147483647", "k*x", "-x",
      "1/(1/(x*1.E4000))", "(x*1.E4000)^-1"};
  const char* const calling[] = {
      "Cnt(x)+Cnt(1/x)", "Sum(1/x, x)", "Inf(x)/Cnt(x)", "Cnt(Inf(x))", "Sum(x, Nan(x), 2)",
      "Bad(x)+Cnt(x)",   "x*Sum(x*1.E4000, Cnt(x))", "Flag(Cnt(x))", "_Cnt(x)*2",
      "1/Cnt(0)+Cnt(x)", "Sum(Sum(x,1/0),Cnt(x))"};
  for (const Parameter parameter : {Parameter{0, 0}, Parameter{'k', 2}, Parameter{'g', -1}}) {
    for (const char* text : texts)
      EXPECT_TRUE(CompareNative(envs_.WithoutLibraries(), text, parameter, plainConstants_))
          << text;
    for (const char* text : calling)
      EXPECT_TRUE(CompareNative(envs_.WithEffects(), text, parameter, plainConstants_)) << text;
  }
  EXPECT_EQ(mismatches_, 0);
}

TEST(NativeCode, FaultFlagsLeftByOthersDoNotMatter) {
  CompiledProgram program = CompileExpression("x*2+1", 0);
  ASSERT_TRUE(AttachNative(program, nullptr));
  const ConstantTable constants{};
  std::feraiseexcept(FE_INVALID | FE_OVERFLOW | FE_DIVBYZERO);
  bool undefined = true;
  EXPECT_EQ(RunFlat(program, nullptr, constants, -1, 0, 3, undefined), 7);
  EXPECT_FALSE(undefined);
  std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(NativeCode, OnlyProgramsThatFitTheRegisterStack) {
  std::string deep;  // (x+1)*((x+1)*(...x)): twelve products waiting at once
  for (int i = 0; i < 12; ++i) deep.append("(x+1)*(");
  deep.append("x");
  deep.append(12, ')');
  for (const char* text : {"x^y", "x^0.5", "x^0", "--x", "a(x)", "x", "2", "1/", "", "Sin(x)"}) {
    CompiledProgram program = CompileExpression(text, 0);
    EXPECT_FALSE(CompileNative(program, nullptr)) << text;
  }
  CompiledProgram program = CompileExpression(deep, 0);
  EXPECT_FALSE(CompileNative(program, nullptr));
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

TEST(NativeCode, ALibraryLoadedAgainIsCalledThroughItsNewFunctions) {
  FunctionLibraries libraries;
  ASSERT_TRUE(libraries.Load(LibraryKind::Builtin, ZW_EFFECT_LIBRARY));
  const EvalEnvironment env{nullptr, &libraries};
  const ConstantTable constants{};
  bool undefined = true;
  for (std::size_t run = 0; run <= kNativeAfterRuns; ++run)
    EXPECT_EQ(Evaluate(env, "Sum(x,1)*2", undefined, constants, 3), 8);
  libraries.Unload(LibraryKind::Builtin);
  EXPECT_EQ(Evaluate(env, "Sum(x,1)*2", undefined, constants, 3), 0);
  EXPECT_TRUE(undefined);
  ASSERT_TRUE(libraries.Load(LibraryKind::Builtin, ZW_EFFECT_LIBRARY));
  for (std::size_t run = 0; run <= kNativeAfterRuns; ++run)
    EXPECT_EQ(Evaluate(env, "Sum(x,1)*2", undefined, constants, 3), 8);
  EXPECT_FALSE(undefined);
}

}  // namespace
}  // namespace zw::testing
