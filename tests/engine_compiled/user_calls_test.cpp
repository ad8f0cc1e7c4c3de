// Calls between user functions, which the flat form and native code run with the called
// terms' steps in place: the same value bytes, undefined flags and library calls (counted
// by the effect library) as the reference, once, after enough runs for native code and in
// bulk; a called term changed between two evaluations is seen at once; cycles stay
// undefined and end.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "comparison_fixture.h"
#include "engine/compiled/runner.h"
#include "engine/prepared_expression.h"
#include "engine/stage.h"

namespace zw::testing {
namespace {

class UserCallsTest : public ::testing::Test {
 protected:
  UserCallsTest() {
    libraries_.Load(LibraryKind::Builtin, ZW_EFFECT_LIBRARY);
    Set('a', "x^2");
    Set('b', "a(x)*2");
    Set('c', "b(x)+1");
    Set('d', "Cnt(x)+A");
    Set('f', "k*x+K+a(x)");  // a family in k
    Set('g', "A*x");          // read with the family in A below: a call never passes it on
    Set('m', "1/x");
    Set('n', "");
    Set('h', "B*x");
    Set('j', "h(x)+B");           // sees the constants its caller bound
    Set('p', "h(x,1,B+1)+B*A");   // binds again from the bound table
    slots_['f' - 'a'].Family = FunctionFamily{true, 'k', 0, 1, 1};
    slots_['g' - 'a'].Family = FunctionFamily{true, 'a', 0, 1, 1};
    constants_[0] = 2;
    constants_[10] = -3;
  }

  void Set(char name, const char* term) {
    slots_[static_cast<std::size_t>(name - 'a')].Term = term;
  }
  EvalEnvironment Env() const { return {&slots_, &libraries_}; }

  // Evaluate against the reference at every x: once, then often enough for native code,
  // and in bulk.
  void Compare(const std::string& text, char paramLetter = 0, Real paramValue = 0) {
    const std::vector<Real> xs = {3, 0, -2.5L, 1e300L, 1e-4000L,
                                  std::numeric_limits<Real>::infinity(),
                                  std::numeric_limits<Real>::quiet_NaN()};
    const EvalEnvironment env = Env();
    for (int round = 0; round < 12; ++round) {
      for (const Real& x : xs) {
        bool refUndefined = false, undefined = false;
        envs_.ResetCalls();
        const Real ref = EvaluateReference(env, text, refUndefined, constants_, x, 0,
                                           paramLetter, paramValue);
        const Real refCalls = envs_.Calls();
        envs_.ResetCalls();
        const Real got = Evaluate(env, text, undefined, constants_, x, 0, paramLetter, paramValue);
        EXPECT_TRUE(SameOutcome(ref, refUndefined, got, undefined) && refCalls == envs_.Calls())
            << text << " at x=" << static_cast<double>(x) << " round " << round;
      }
    }
    std::vector<Real> values(xs.size());
    std::unique_ptr<bool[]> undefined(new bool[xs.size()]);
    envs_.ResetCalls();
    EvaluateBulk(env, text, constants_, xs.data(), xs.size(), paramLetter, paramValue,
                 values.data(), undefined.get());
    const Real bulkCalls = envs_.Calls();
    envs_.ResetCalls();
    for (std::size_t i = 0; i < xs.size(); ++i) {
      bool refUndefined = false;
      const Real ref = EvaluateReference(env, text, refUndefined, constants_, xs[i], 0,
                                         paramLetter, paramValue);
      EXPECT_TRUE(SameOutcome(ref, refUndefined, values[i], undefined[i]))
          << text << " in bulk at x=" << static_cast<double>(xs[i]);
    }
    EXPECT_EQ(bulkCalls, envs_.Calls()) << text << " in bulk";
  }

  // Whether the text's program now runs in a flat form (the called terms in place).
  bool RunsFlat(const std::string& text) {
    return ThreadRunner().Cache().Get(text)->HasFlat;
  }

  ComparisonEnvironments envs_;  // the effect library's call counter
  std::array<FunctionSlot, kSlotCount> slots_;
  FunctionLibraries libraries_;
  ConstantTable constants_{};
};

TEST_F(UserCallsTest, EveryFormAgreesWithTheReference) {
  struct Case {
    const char* text;
    bool flat;    // runs in a flat form with the calls in place
    bool native;  // and as native code after the runs above
  };
  const Case cases[] = {
      {"a(x)+b(x)", true, true},
      {"c(x)", true, true},  // a chain of three
      {"a(x+1)-a(x)", true, true},  // an argument kept in its slot
      {"a(m(x))", true, true},  // an undefined argument at x = 0
      {"a(1/0)", true, true},
      {"n(x)+1", true, false},  // an empty term
      {"d(x)*d(Cnt(x))", true, true},  // library calls inside terms and arguments, in order
      {"Sum(a(1/x),Cnt(x))", true, true},  // a failed call inside a library argument
      {"f(x,2)", true, true},  // a family: its parameter, its constant K
      {"f(x,1/0)", true, true},
      {"f(x,Cnt(x))+f(Bad(x),Cnt(x))", true, true},  // every argument runs before the call fails
      {"g(x,5)+g(x)+a", true, true},  // the caller's family value is not passed on
      {"b(x,1,10)+g(2,0,7)", true, false},   // constants bound by pairs: flat, interpreted
      {"h(2,1,10)+h(2,1.9,10)+h(2,26,10)+h(2,1/0,10)", true, false},
      {"h(2,1,1/0)", true, false},
      {"h(2,1,10,1,4)+j(2,1,10)+p(x,1,3,0,x)", true, false},
      {"h(x,x,Cnt(x))+h(Bad(x),1,Cnt(x))", true, false},  // dynamic index, effects in order
      {"f(x)+a(x,2)", true, false},  // f with one argument; a with two is a library name
      {"Cnt(a(x))+Cnt(x)", true, true},
  };
  for (const Case& c : cases) {
    Compare(c.text);
    Compare(c.text, 'a', 5);
    Compare(c.text, 'k', -1);
    EXPECT_EQ(RunsFlat(c.text), c.flat) << c.text;
    EXPECT_EQ(ThreadRunner().Cache().Get(c.text)->Native != nullptr, c.native) << c.text;
  }
}

TEST_F(UserCallsTest, ACalleeChangedBetweenTwoEvaluationsIsSeen) {
  const ConstantTable& k = constants_;
  const EvalEnvironment env = Env();
  const PreparedExpression prepared = PreparedExpression::Prepare(env, "c(x)");
  const auto value = [&](const char* text) {
    bool undefined = true;
    const Real v = Evaluate(env, text, undefined, k, 3);
    return undefined ? std::numeric_limits<Real>::quiet_NaN() : v;
  };
  const auto check = [&](Real expected) {
    for (int run = 0; run < 100; ++run) ASSERT_EQ(value("c(x)"), expected) << run;
    bool undefined = true;
    EXPECT_EQ(prepared.Run(k, 3, undefined), expected);
    Real bulk[2];
    bool bulkUndefined[2];
    const Real xs[2] = {3, 3};
    EvaluateBulk(env, "c(x)", k, xs, 2, 0, 0, bulk, bulkUndefined);
    EXPECT_EQ(bulk[1], expected);
  };
  check(19);                  // (3^2)*2+1
  Set('a', "x^3");            // the innermost of the chain
  check(55);
  Set('b', "a(x)+a(x)");
  check(55);
  Set('a', "Cnt(0)-Cnt(0)");  // library calls where there were none
  check(-1);
  slots_[0].Family = FunctionFamily{true, 'k', 0, 1, 1};  // a family now: a(x) still one form
  check(-1);
  Set('b', "a(x,4)");         // ... and its two-argument form
  Set('a', "x*k");
  check(13);
  slots_[0].Family.Active = false;  // a(x,4) is a library name again: undefined
  EXPECT_TRUE(std::isnan(value("c(x)")));
  // Terms that change at every evaluation keep being seen after the program stops building.
  for (int i = 0; i < kMaxInlineBuilds + 20; ++i) {
    const std::string term = std::to_string(i) + "+x";
    Set('a', term.c_str());
    Set('b', "a(x)");
    ASSERT_EQ(value("c(x)"), i + 4) << i;
  }
}

TEST_F(UserCallsTest, CyclesSetDirectlyStayUndefinedAndEnd) {
  Set('a', "b(x)+1");
  Set('b', "a(x)*2");
  Set('c', "c(x+1)");
  for (const char* text : {"a(x)", "b(x)+Cnt(x)", "Sum(a(x),Cnt(x))", "c(x)", "Cnt(c(x))"}) {
    Compare(text);
    EXPECT_FALSE(RunsFlat(text)) << text;
  }
  bool undefined = false;
  Evaluate(Env(), "a(x)", undefined, constants_, 1);
  EXPECT_TRUE(undefined);
}

// Chains of calls whose nesting comes near the bound: in the flat form while the called
// terms' depth fits, in the tree form, which aborts there, beyond it.
TEST_F(UserCallsTest, ChainsNearTheNestingBoundAgreeWithTheReference) {
  const std::string deep = std::string(480, '(') + "x" + std::string(480, ')');
  Set('a', deep.c_str());
  Set('b', "a(x)+a(x)");
  for (int depth : {500, 515, 516, 517, 518, 530}) {
    const std::string text =
        std::string(static_cast<std::size_t>(depth), '(') + "b(x)" +
        std::string(static_cast<std::size_t>(depth), ')');
    Compare(text);
  }
}

// Calls that branch keep each distinct call's value within one evaluation. Where the
// reference stays within its call bound the values, flags and library calls agree with it:
// a family member's value, calls under bound constants, a library call with effects below
// (then nothing is kept), and a call met again at a depth where the nesting bound aborts.
TEST_F(UserCallsTest, BranchingCallsAgreeWithTheReference) {
  const char* chain = "qrstuvw";
  for (int i = 0; chain[i + 1] != 0; ++i) {
    const std::string next(1, chain[i + 1]);
    Set(chain[i], (next + "(x)+" + next + "(x)*" + next + "(x/2)").c_str());
  }
  Set('w', "Sin(x)+f(x,2)");
  Compare("q(x)");
  Compare("q(x)-q(x)+s(x,1,7)+u(x,2,3)");
  Set('w', "Cnt(x)");
  Compare("q(x)+r(x)");
  const std::string deep = std::string(480, '(') + "x" + std::string(480, ')');
  Set('a', deep.c_str());
  for (int depth : {500, 516, 517, 518, 519, 530}) {
    const std::string text = "a(x)+" + std::string(static_cast<std::size_t>(depth), '(') +
                             "a(x)" + std::string(static_cast<std::size_t>(depth), ')');
    Compare(text);
  }
}

// A call met on many paths is computed once per evaluation: each slot calling the next twice
// makes 2^25 paths to z, which passed the call bound and came back undefined; each slot
// calling the two before it makes some 400,000. With an effect below, every path runs and the
// call bound ends the evaluation.
TEST_F(UserCallsTest, ACallMetOnManyPathsIsComputedOnce) {
  for (int s = 0; s < kSlotCount; ++s) slots_[static_cast<std::size_t>(s)].Family.Active = false;
  for (char f = 'a'; f < 'z'; ++f) {
    const std::string next(1, static_cast<char>(f + 1));
    Set(f, (next + "(x)+" + next + "(x)").c_str());
  }
  Set('z', "x+1");
  const auto value = [&](const char* text) {
    bool undefined = true;
    const Real v = Evaluate(Env(), text, undefined, constants_, 3);
    return undefined ? std::numeric_limits<Real>::quiet_NaN() : v;
  };
  EXPECT_EQ(value("a(x)"), 4 * 33554432.0L);
  const Real xs[2] = {3, 3};
  Real values[2];
  bool undefined[2];
  EvaluateBulk(Env(), "a(x)", constants_, xs, 2, 0, 0, values, undefined);
  EXPECT_TRUE(values[1] == 4 * 33554432.0L && !undefined[1]);
  Set('z', "Cnt(x)");
  EXPECT_TRUE(std::isnan(value("a(x)")));

  Set('a', "x");
  Set('b', "x+1");
  Real expected[kSlotCount] = {3, 4};
  for (int s = 2; s < kSlotCount; ++s) {
    const std::string term = std::string(1, static_cast<char>('a' + s - 1)) + "(x)+" +
                             static_cast<char>('a' + s - 2) + "(x)";
    Set(static_cast<char>('a' + s), term.c_str());
    expected[s] = expected[s - 1] + expected[s - 2];
  }
  EXPECT_EQ(value("z(x)"), expected[25]);
}

}  // namespace
}  // namespace zw::testing
