// A library function that throws breaks its contract; the call fails and the process goes
// on, in every stage that calls it: the reference, the compiled tree, the flat program and
// its native code, one x at a time and in bulk. Boom counts its calls and throws above 30.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comparison_fixture.h"
#include "engine/compiled/runner.h"

namespace zw::testing {
namespace {

struct ThrowCase {
  const char* text;
  const char* stage;  // the stage the text runs in once it has run often
};

TEST(ThrowingLibrary, EveryStageMakesTheCallUndefinedAndGoesOn) {
  const ComparisonEnvironments envs;
  const EvalEnvironment env = envs.WithEffects();
  const ConstantTable constants{};
  const ThrowCase cases[] = {
      {"Boom(x)*2", "native"},
      {"_Boom(x)+Cnt(1)", "native, two calls"},
      {"Sum(Boom(x),1)", "native, the throw inside an argument"},
      {"Boom(x)+Boom(x)^x", "flat (a general power)"},
      {"h(x)+Boom(x)", "tree (a self-calling function)"},
  };
  // Runs once (the flat interpreter) and 1,000 times (native code after the first 64).
  for (const ThrowCase& c : cases) {
    for (const int runs : {1, 1000}) {
      for (int i = 0; i < runs; ++i) {
        const Real x = i % 2 == 0 ? 40 : 10;  // throws, does not throw
        bool refUndefined = false, undefined = false;
        envs.ResetCalls();
        const Real ref = EvaluateReference(env, c.text, refUndefined, constants, x);
        const Real refCalls = envs.Calls();
        envs.ResetCalls();
        const Real got = Evaluate(env, c.text, undefined, constants, x);
        ASSERT_TRUE(SameOutcome(ref, refUndefined, got, undefined) && refCalls == envs.Calls())
            << c.text << " (" << c.stage << ") run " << i;
        if (x == 40 && std::string(c.text) != "Sum(Boom(x),1)") {
          ASSERT_TRUE(undefined) << c.text;
        }
      }
    }
    // Bulk, over x values on both sides of the throw.
    std::vector<Real> xs(1000);
    for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<Real>(i % 61);
    std::vector<Real> values(xs.size());
    std::unique_ptr<bool[]> undefined(new bool[xs.size()]);
    envs.ResetCalls();
    EvaluateBulk(env, c.text, constants, xs.data(), xs.size(), 0, 0, values.data(),
                 undefined.get());
    const Real bulkCalls = envs.Calls();
    envs.ResetCalls();
    for (std::size_t i = 0; i < xs.size(); ++i) {
      bool refUndefined = false;
      const Real ref = EvaluateReference(env, c.text, refUndefined, constants, xs[i]);
      ASSERT_TRUE(SameOutcome(ref, refUndefined, values[i], undefined[i]))
          << c.text << " bulk at x=" << static_cast<double>(xs[i]);
    }
    EXPECT_EQ(bulkCalls, envs.Calls()) << c.text;
  }
  // The throwing argument leaves Sum an undefined argument (1000) and a defined 1.
  bool undefined = true;
  EXPECT_EQ(Evaluate(env, "Sum(Boom(x),1)", undefined, constants, 40), 1001);
  EXPECT_FALSE(undefined);
}

}  // namespace
}  // namespace zw::testing
