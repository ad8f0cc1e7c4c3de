// The example user library: called directly, and from terms with the leading underscore.
#include <cmath>

#include "engine/evaluate.h"
#include "library_test_support.h"

namespace zw {
namespace {

using testing::Arg;
using testing::CallNamed;
using testing::kNone;

const FunctionLibraries& BothLibraries() {
  static const FunctionLibraries* libraries = [] {
    auto* l = new FunctionLibraries;
    EXPECT_TRUE(l->Load(LibraryKind::Builtin, ZW_BUILTIN_LIBRARY));
    EXPECT_TRUE(l->Load(LibraryKind::User, ZW_EXAMPLE_LIBRARY));
    return l;
  }();
  return *libraries;
}

TEST(ExampleLibrary, FunctionsCalledDirectly) {
  const auto& libs = BothLibraries();
  const auto call = [&](const char* name, const std::vector<Arg>& args) {
    return CallNamed(libs, LibraryKind::User, name, args);
  };
  EXPECT_EQ(call("F1", {0.5L, 0}), 1);
  EXPECT_EQ(call("F1", {0.5L, 1}), 0.5L);
  EXPECT_EQ(call("F1", {0.5L, 2}), -0.5L);  // T2 = 2x^2 - 1
  EXPECT_EQ(call("F1", {0.5L, 3}), -1);     // T3 = 4x^3 - 3x
  EXPECT_FALSE(call("F1", {0.5L, 1.5L}));
  EXPECT_FALSE(call("F1", {kNone, 1}));
  EXPECT_FALSE(call("F1", {0.5L}));
  EXPECT_EQ(call("Otherwise", {kNone, 5}), 5);
  EXPECT_EQ(call("Otherwise", {2, 5}), 2);
  EXPECT_FALSE(call("Otherwise", {kNone, kNone}));
  EXPECT_EQ(call("Mean", {1, kNone, 2, 6}), 3);
  EXPECT_FALSE(call("Mean", {}));
  // The user library's dependencies are not reachable either.
  for (const char* name : {"exit", "system", "printf", "floorl"})
    EXPECT_EQ(libs.Find(LibraryKind::User, name), nullptr) << name;
}

struct TermCase {
  const char* term;
  Real x;
  Real expected;  // NaN: undefined
};

void CheckTerms(const FunctionLibraries* libraries, const std::vector<TermCase>& cases) {
  const EvalEnvironment env{nullptr, libraries};
  const ConstantTable constants{};
  for (const TermCase& c : cases) {
    for (const bool reference : {true, false}) {
      bool undefined = false;
      const Real v = reference ? EvaluateReference(env, c.term, undefined, constants, c.x)
                               : Evaluate(env, c.term, undefined, constants, c.x);
      const char* path = reference ? "reference" : "compiled";
      if (std::isnan(c.expected)) {
        EXPECT_TRUE(undefined) << c.term << " (" << path << ") gave " << double(v);
      } else {
        EXPECT_FALSE(undefined) << c.term << " (" << path << ")";
        if (!undefined) {
          EXPECT_EQ(v, c.expected) << c.term << " (" << path << ")";
        }
      }
    }
  }
}

constexpr Real kUndefined = std::numeric_limits<Real>::quiet_NaN();

TEST(ExampleLibrary, CalledFromTermsWithALeadingUnderscore) {
  CheckTerms(&BothLibraries(),
             {
                 {"_F1(x,1)", 0.25L, 0.25L},
                 {"_F1(x,2)", 0.5L, -0.5L},
                 {"_F1(1/0,1)", 0, kUndefined},
                 {"_F1(x)", 1, kUndefined},
                 {"_Otherwise(1/0,5)", 0, 5},
                 {"_Otherwise(Ln(x),7)", -1, 7},
                 {"_Otherwise(Ln(x),7)", 1, 0},
                 {"_Mean(1,1/0,2,6)", 0, 3},
                 {"_Mean(1,,2)", 0, 1.5L},
                 {"_f1(x,1)", 1, kUndefined},  // case matters
                 {"_NoSuchFunction(1)", 1, kUndefined},
                 {"_printf(1)", 1, kUndefined},
                 {"_exit(0)", 1, kUndefined},
                 {"F1(x,1)", 1, kUndefined},  // without the underscore: the built-in library
             });
}

TEST(ExampleLibrary, BuiltinFunctionsFromTerms) {
  CheckTerms(&BothLibraries(),
             {
                 {"Sin(0)", 0, 0},
                 {"Md(7,1/0)", 0, 7},
                 {"Md(7,0)", 0, kUndefined},
                 {"Sctn(x,0,0,2,1,x,-x,1)", -3, -3},
                 {"Sctn(x,0,0,2,1,x,-x,1)", 0, kUndefined},
                 {"Sctn(x,0,0,2,1,x,-x,1)", 2, -2},
                 {"Sctn(x,0,0,2,1,x,-x,1)", 5, 1},
                 {"Sctn(x,0,0,2,1,,-x,1)", -1, kUndefined},
                 {"Max(1,x,3)", 5, 5},
                 {"Log(10,1000)", 0, 3},
                 {"Pi", 0, 3.14159265358979323851281e0L},
                 {"exit(0)", 0, kUndefined},
                 {"system(0)", 0, kUndefined},
             });
}

TEST(ExampleLibrary, UnderscoreCallsAreUndefinedWithoutAUserLibrary) {
  FunctionLibraries builtinOnly;
  ASSERT_TRUE(builtinOnly.Load(LibraryKind::Builtin, ZW_BUILTIN_LIBRARY));
  CheckTerms(&builtinOnly, {{"_F1(x,1)", 1, kUndefined}, {"Abs(-2)", 0, 2}});
}

}  // namespace
}  // namespace zw
