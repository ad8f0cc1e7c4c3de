// The compiled evaluation against the reference over generated texts: same value bytes,
// same undefined flag, same library calls; the bulk call too, over x values at the edges of
// the format (unsupported encodings, pseudo-denormals, signalling NaNs) and the fault rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "comparison_fixture.h"
#include "engine/compiled/runner.h"
#include "expression_generator.h"

namespace zw::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kTexts = 20000;
#else
constexpr int kTexts = 100000;
#endif

struct ParameterCase {
  char Letter;
  Real Value;
};

class DifferentialTest : public ::testing::Test {
 protected:
  // Evaluates both ways from the same library state; records a mismatch.
  void Compare(const EvalEnvironment& env, const std::string& text, Real x,
               ParameterCase parameter) {
    bool refUndefined = false, gotUndefined = false;
    envs_.ResetCalls();
    const Real ref = EvaluateReference(env, text, refUndefined, constants_, x, 0,
                                       parameter.Letter, parameter.Value);
    const Real refCalls = envs_.Calls();
    envs_.ResetCalls();
    const Real got =
        Evaluate(env, text, gotUndefined, constants_, x, 0, parameter.Letter, parameter.Value);
    const Real gotCalls = envs_.Calls();
    ++compared_;
    if (SameOutcome(ref, refUndefined, got, gotUndefined) && refCalls == gotCalls) return;
    if (++mismatches_ <= 20)
      ADD_FAILURE() << "text \"" << text << "\" x=" << static_cast<double>(x) << " parameter "
                    << (parameter.Letter ? parameter.Letter : '0') << "="
                    << static_cast<double>(parameter.Value) << ": reference "
                    << (refUndefined ? std::string("undefined") : std::to_string(static_cast<double>(ref)))
                    << " compiled "
                    << (gotUndefined ? std::string("undefined") : std::to_string(static_cast<double>(got)))
                    << ", library calls " << static_cast<double>(refCalls) << " / "
                    << static_cast<double>(gotCalls);
  }

  void CompareBulk(const EvalEnvironment& env, const std::string& text, ParameterCase parameter) {
    static const std::vector<Real> xs = [] {
      std::vector<Real> v = {-2, -0.5L, 0, 1, 3, 1e300L, std::numeric_limits<Real>::quiet_NaN(),
                             1e-300L};
      for (Real edge : EdgeValues()) v.push_back(edge);
      for (int i = 0; i < 70; ++i) v.push_back(-4 + i / 8.0L);  // more than one block
      return v;
    }();
    std::vector<Real> single(xs.size()), bulk(xs.size());
    std::unique_ptr<bool[]> singleUndefined(new bool[xs.size()]), bulkUndefined(new bool[xs.size()]);
    envs_.ResetCalls();
    for (std::size_t i = 0; i < xs.size(); ++i)
      single[i] = EvaluateReference(env, text, singleUndefined[i], constants_, xs[i], 0,
                                    parameter.Letter, parameter.Value);
    envs_.ResetCalls();
    EvaluateBulk(env, text, constants_, xs.data(), xs.size(), parameter.Letter,
                 parameter.Value, bulk.data(), bulkUndefined.get());
    for (std::size_t i = 0; i < xs.size(); ++i)
      if (!SameOutcome(single[i], singleUndefined[i], bulk[i], bulkUndefined[i]) &&
          ++mismatches_ <= 20)
        ADD_FAILURE() << "bulk differs for \"" << text << "\" at x=" << static_cast<double>(xs[i]);
  }

  ComparisonEnvironments envs_;
  const ConstantTable constants_ = EdgeConstants();
  int compared_ = 0;
  int mismatches_ = 0;
};

TEST_F(DifferentialTest, GeneratedTextsAgreeWithTheReference) {
  std::vector<ParameterCase> parameters = {{0, 0}, {'k', 9}, {'a', 5}, {'K', -1},
                                           {'x', 4}, {'b', std::numeric_limits<Real>::quiet_NaN()}};
  std::vector<Real> xs = {3, 0, -2.5L, 1e300L, 1e-4000L, std::numeric_limits<Real>::infinity(),
                          std::numeric_limits<Real>::quiet_NaN()};
  for (Real edge : EdgeValues()) {
    xs.push_back(edge);
    parameters.push_back({'k', edge});
  }
  const EvalEnvironment environments[] = {envs_.WithEffects(), envs_.WithBuiltin(),
                                          envs_.WithoutLibraries()};
  ExpressionGenerator effects(20261224);
  ExpressionGenerator builtin(4711);
  builtin.SetLibraryNames({"Sin", "Cos", "Tan", "ArcTan", "Pi", "Abs", "Log", "Ln", "Trunc",
                           "Rnd", "Sctn", "Sgn", "Keep", "Md", "Min", "Max", "e", "_Cnt",
                           "_Sum", "sin", "Sqrt"});
  for (int i = 0; i < kTexts; ++i) {
    const std::size_t which = static_cast<std::size_t>(i % 3);
    const std::string text = which == 1 ? builtin.Next() : effects.Next();
    const ParameterCase parameter = parameters[static_cast<std::size_t>(i) % parameters.size()];
    Compare(environments[which], text, xs[static_cast<std::size_t>(i / 3) % xs.size()], parameter);
    if (i % 11 == 0) CompareBulk(environments[which], text, parameter);
  }
  EXPECT_EQ(mismatches_, 0);
  EXPECT_GE(compared_, kTexts);
}

// Texts at and past the nesting bound, a self-calling function inside an argument (the
// whole evaluation aborts, not just the argument), and texts too long for the cache.
TEST_F(DifferentialTest, NestingBoundAndLongTextsAgreeWithTheReference) {
  const auto nested = [](int depth, const std::string& inner) {
    return std::string(static_cast<std::size_t>(depth), '(') + inner +
           std::string(static_cast<std::size_t>(depth), ')');
  };
  std::vector<std::string> texts;
  for (int depth : {990, 995, 996, 997, 998, 999, 1000, 1001, 1005})
    for (const char* inner : {"x", "Cnt()+x", "2^x-1"}) texts.push_back(nested(depth, inner));
  // Steps on numbers alone: made once when compiled, they must still abort where the
  // bound is passed inside them, before the library call that follows.
  for (int depth : {994, 995, 996, 997, 998, 999, 1000})
    for (const char* inner : {"3/4*(1+3/10)", "-2^3^2-1.E4932*10", "(1)/(0)+2"})
      texts.push_back("Cnt()+" + nested(depth, inner) + "*Cnt()+" + nested(depth - 3, inner));
  for (int depth : {320, 331, 332, 333, 334, 499, 500}) {
    std::string chain;  // arguments nest one evaluation deeper each
    for (int i = 0; i < depth; ++i) chain += "Sum(";
    chain += "x";
    for (int i = 0; i < depth; ++i) chain += ")";
    texts.push_back(chain);
  }
  texts.push_back(nested(100000, "x"));
  texts.push_back("Sum(h(x),Cnt())");
  texts.push_back("Sum(1/0, Cnt(), h(x))+Cnt()");
  texts.push_back("Sum(Cnt(), " + nested(998, "x") + ", Cnt())");
  texts.push_back("Sum(1/0*" + nested(1200, "x") + ", Cnt())");
  texts.push_back("Sum(A*I*I+" + nested(1200, "x") + ", Cnt())");
  texts.push_back("d(a(f(x)))+n(2,1,x)+c(x,2)+q(1,3)");
  std::string sum = "1";
  for (int i = 0; i < 500000; ++i) sum += "+1";  // a million characters
  texts.push_back(sum);
  const EvalEnvironment env = envs_.WithEffects();
  for (const std::string& text : texts) {
    Compare(env, text, 2, {0, 0});
    if (text.size() < 100000) Compare(env, text, 2, {'k', 3});
  }
  EXPECT_EQ(mismatches_, 0);
  bool undefined = true;
  EXPECT_EQ(Evaluate(env, sum, undefined, constants_, 0), 500001);
  EXPECT_FALSE(undefined);
  Evaluate(env, nested(100000, "x"), undefined, constants_, 0);
  EXPECT_TRUE(undefined);
}

}  // namespace
}  // namespace zw::testing

namespace zw::testing {
namespace {

// Fault flags that the caller left raised are no faults of the evaluation, and faults of
// one x in a bulk make only that x undefined.
TEST(CompiledFlagsTest, FlagsLeftByTheCallerAndFaultsOfOneXStayTheirOwn) {
  ComparisonEnvironments envs;
  const EvalEnvironment env = envs.WithEffects();
  const ConstantTable constants = EdgeConstants();
  const auto raiseFlags = [] {
    volatile Real huge = std::numeric_limits<Real>::max();
    volatile Real inf = std::numeric_limits<Real>::infinity();
    volatile Real r = huge * huge;
    r = inf - inf;
    volatile double d = 1e308;
    volatile double e = d * d;
    (void)r;
    (void)e;
  };
  for (const char* text : {"x+1", "x^2", "Sum(x)+1", "a(x)"}) {
    raiseFlags();
    bool undefined = true;
    const Real value = Evaluate(env, text, undefined, constants, 3);
    EXPECT_FALSE(undefined) << text;
    bool refUndefined = true;
    const Real ref = EvaluateReference(env, text, refUndefined, constants, 3);
    EXPECT_TRUE(SameOutcome(value, undefined, ref, refUndefined)) << text;
  }
  const Real xs[] = {2, 1e3000L, 3, 0, 4};
  for (const char* text : {"x*x", "10^x", "1/x+Sum(x)", "x*I"}) {
    Real values[5];
    bool undefined[5];
    raiseFlags();
    EvaluateBulk(env, text, constants, xs, 5, 0, 0, values, undefined);
    for (int i = 0; i < 5; ++i) {
      bool refUndefined = false;
      const Real ref = EvaluateReference(env, text, refUndefined, constants, xs[i]);
      EXPECT_TRUE(SameOutcome(values[i], undefined[i], ref, refUndefined))
          << text << " at x #" << i;
    }
  }
}

// The suite runs once more with ZW_NATIVE=0 (see CMakeLists.txt): then no program gets
// native code, however often it runs.
TEST(NativeSwitch, ProgramsGetNativeCodeOnlyWhenItIsOn) {
  const char* setting = std::getenv("ZW_NATIVE");
  const bool on = setting == nullptr || std::string(setting) != "0";
  const ConstantTable constants{};
  bool undefined = true;
  for (int run = 0; run < 200; ++run) Evaluate({}, "x*3+1", undefined, constants, run);
  EXPECT_EQ(ThreadRunner().Cache().Get("x*3+1")->Native != nullptr, on);
}

}  // namespace
}  // namespace zw::testing
