// A prepared expression runs exactly as Evaluate does for its text: same value bytes,
// undefined flag and library effects, also once the cache has evicted everything else and
// after the libraries were unloaded and loaded again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comparison_fixture.h"
#include "engine/prepared_expression.h"

namespace zw::testing {
namespace {

const char* const kTexts[] = {
    "x^2",
    "3x^3-2x+1",
    "(x+1)(x-1)/(x^2+1)",
    "1/x",
    "A*x+K",
    "a(x)+b(x)",
    "d(x)*c(x,3)",
    "q(x,2)-a",
    "z(x)+n(x)",
    "h(x)",                           // aborts at the nesting bound
    "Sum(1/0, Cnt(), h(x))+Cnt()",
    "Sum(x,Cnt())*Cnt()",
    "Nan()+1",
    "Bad(x)",
    "Abs(-x)",                        // only in the built-in library
    "Nope(x)",
};

struct Inputs {
  Real X;
  char ParamLetter;
  Real ParamValue;
};

std::vector<Inputs> InputTable() {
  std::vector<Inputs> inputs = {{2, 0, 0}, {0, 0, 0}, {-1.5L, 'a', 2.5L}, {3, 'K', -1},
                                {1e-3L, 'k', 4}};
  for (Real x : EdgeValues()) inputs.push_back({x, 0, 0});
  return inputs;
}

// Every text and input, evaluated both ways with the effect counter checked after each.
void ExpectSameAsEvaluate(const ComparisonEnvironments& envs, const EvalEnvironment& env,
                          const std::vector<PreparedExpression>& prepared) {
  const ConstantTable constants = EdgeConstants();
  for (std::size_t t = 0; t < std::size(kTexts); ++t) {
    for (const Inputs& in : InputTable()) {
      bool evalUndefined = false;
      bool runUndefined = true;
      envs.ResetCalls();
      const Real expected = Evaluate(env, kTexts[t], evalUndefined, constants, in.X, 0,
                                     in.ParamLetter, in.ParamValue);
      const Real expectedCalls = envs.Calls();
      envs.ResetCalls();
      const Real actual =
          prepared[t].Run(constants, in.X, runUndefined, in.ParamLetter, in.ParamValue);
      EXPECT_TRUE(SameOutcome(expected, evalUndefined, actual, runUndefined))
          << kTexts[t] << " at x=" << static_cast<double>(in.X) << " expected "
          << static_cast<double>(expected) << (evalUndefined ? " (undefined)" : "") << ", got "
          << static_cast<double>(actual) << (runUndefined ? " (undefined)" : "");
      EXPECT_EQ(envs.Calls(), expectedCalls) << kTexts[t];
    }
  }
}

std::vector<PreparedExpression> PrepareAll(const EvalEnvironment& env) {
  std::vector<PreparedExpression> prepared;
  for (const char* text : kTexts) prepared.push_back(PreparedExpression::Prepare(env, text));
  return prepared;
}

TEST(PreparedExpressionTest, RunsAsEvaluateInEveryEnvironment) {
  const ComparisonEnvironments envs;
  for (const EvalEnvironment& env :
       {envs.WithEffects(), envs.WithBuiltin(), envs.WithoutLibraries()})
    ExpectSameAsEvaluate(envs, env, PrepareAll(env));
}

TEST(PreparedExpressionTest, KeepsWorkingWhenTheCacheIsFloodedWithOtherTexts) {
  const ComparisonEnvironments envs;
  const EvalEnvironment env = envs.WithEffects();
  const std::vector<PreparedExpression> prepared = PrepareAll(env);
  const ConstantTable constants{};
  for (int i = 0; i < 3 * static_cast<int>(ProgramCache::kDefaultMaxEntries); ++i) {
    bool undefined = true;
    Evaluate(env, "x*" + std::to_string(i) + "+" + std::string(i % 53, '1'), undefined,
             constants, 2);
  }
  ExpectSameAsEvaluate(envs, env, prepared);
}

TEST(PreparedExpressionTest, FollowsTheLibrariesThroughUnloadAndReload) {
  const ComparisonEnvironments envs;  // its slots' terms, and the shared effect counter
  FunctionLibraries libraries;
  ASSERT_TRUE(libraries.Load(LibraryKind::Builtin, ZW_EFFECT_LIBRARY));
  const EvalEnvironment env{envs.WithEffects().Functions, &libraries};
  const std::vector<PreparedExpression> prepared = PrepareAll(env);
  ExpectSameAsEvaluate(envs, env, prepared);
  libraries.Unload(LibraryKind::Builtin);
  ExpectSameAsEvaluate(envs, env, prepared);
  // Sum(x,Cnt())*Cnt(): the comparison alone would pass if both ways kept stale symbols.
  const PreparedExpression& libraryCall = prepared[11];
  bool undefined = false;
  libraryCall.Run(EdgeConstants(), 2, undefined);
  EXPECT_TRUE(undefined) << "a library call must not survive the unload";
  ASSERT_TRUE(libraries.Load(LibraryKind::Builtin, ZW_EFFECT_LIBRARY));
  ExpectSameAsEvaluate(envs, env, prepared);
  libraryCall.Run(EdgeConstants(), 2, undefined);
  EXPECT_FALSE(undefined) << "the reloaded library's functions are found again";
}

TEST(PreparedExpressionTest, AnEmptyOrMovedFromHandleIsUndefined) {
  const ComparisonEnvironments envs;
  const EvalEnvironment env = envs.WithEffects();
  PreparedExpression source = PreparedExpression::Prepare(env, "x+1");
  const PreparedExpression moved = std::move(source);
  const ConstantTable constants{};
  bool undefined = true;
  EXPECT_EQ(moved.Run(constants, 2, undefined), 3);
  EXPECT_FALSE(undefined);
  PreparedExpression empty;
  for (const PreparedExpression* handle : {&source, &empty}) {
    undefined = false;
    handle->Run(constants, 2, undefined);
    EXPECT_TRUE(undefined);
  }
}

}  // namespace
}  // namespace zw::testing
