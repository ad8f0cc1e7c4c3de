// Every function of Functions.so with its listed meaning, argument count and failures.
#include <cmath>
#include <limits>
#include <set>

#include "library_test_support.h"
#include "ulp_distance.h"

namespace zw {
namespace {

using testing::Arg;
using testing::CallBuiltin;
using testing::kNone;

constexpr Real kPi = 3.14159265358979323846264338327950288L;
constexpr Real kE = 2.71828182845904523536028747135266250L;
constexpr Real kInf = std::numeric_limits<Real>::infinity();
constexpr Real kFailed = std::numeric_limits<Real>::quiet_NaN();  // marks an expected failure

struct Case {
  const char* name;
  std::vector<Arg> args;
  Real expected;       // kFailed: the call must fail
  Real tolerance = 0;  // relative; 0 means exactly
};

void CheckCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string label = c.name;
    label += "(";
    for (std::size_t i = 0; i < c.args.size(); ++i) {
      if (i) label += ",";
      label += c.args[i].none ? std::string("None") : std::to_string(double(c.args[i].value));
    }
    label += ")";
    const std::optional<Real> got = CallBuiltin(c.name, c.args);
    if (std::isnan(c.expected)) {
      EXPECT_FALSE(got.has_value()) << label << " gave " << double(got.value_or(0));
    } else if (!got) {
      ADD_FAILURE() << label << " failed";
    } else if (c.tolerance == 0) {
      EXPECT_EQ(*got, c.expected) << label << " gave " << double(*got);
    } else {
      EXPECT_LE(std::fabs(*got - c.expected), c.tolerance * std::fabs(c.expected))
          << label << " gave " << double(*got);
    }
  }
}

constexpr Real kClose = 1e-18L;

TEST(BuiltinFunctions, Trigonometry) {
  CheckCases({
      {"Sin", {0}, 0},
      {"Sin", {kPi / 2}, 1, kClose},
      {"Sin", {-kPi / 6}, -0.5L, kClose},
      {"Sin", {1e6L}, std::sin(1e6L), kClose},
      {"Sin", {kInf}, kFailed},
      {"Cos", {0}, 1},
      {"Cos", {kPi}, -1, kClose},
      {"Cos", {kPi / 3}, 0.5L, kClose},
      {"Tan", {kPi / 4}, 1, kClose},
      {"Tan", {-kPi / 4}, -1, kClose},
      {"Tan", {kPi / 2}, std::tan(kPi / 2), 1e-15L},  // pi/2 itself is not representable
      {"ArcSin", {1}, kPi / 2, kClose},
      {"ArcSin", {-0.5L}, -kPi / 6, kClose},
      {"ArcSin", {2}, kFailed},
      {"ArcSin", {-1.0000001L}, kFailed},
      {"ArcCos", {1}, 0},
      {"ArcCos", {-1}, kPi, kClose},
      {"ArcCos", {0.5L}, kPi / 3, kClose},
      {"ArcCos", {1.5L}, kFailed},
      {"ArcTan", {1}, kPi / 4, kClose},
      {"ArcTan", {kInf}, kPi / 2, kClose},
      {"ArcTan", {-kInf}, -kPi / 2, kClose},
  });
}

// Sin, Cos and Tan choose their range from the exponent bits of the argument as it lies in
// the array: one argument from every range, with the sign, against glibc.
TEST(BuiltinFunctions, TrigonometryInEveryRangeAgreesWithGlibc) {
  const Real arguments[] = {0x1p-16440L, 0x1p-16383L, 1e-12L, 0x1p-32L, 0.5L, 0.78539816L,
                            2.5L, 1000, 2047.9L, 0x1p11L, 1e5L, 4294967295.5L, 0x1p32L,
                            1e300L, 1e4900L};
  struct Function {
    const char* name;
    Real (*glibc)(Real);
    double maxUlps;
  };
  const Function functions[] = {{"Sin", [](Real x) { return std::sin(x); }, 3},
                                {"Cos", [](Real x) { return std::cos(x); }, 3},
                                {"Tan", [](Real x) { return std::tan(x); }, 5}};
  for (const Function& f : functions) {
    for (const Real magnitude : arguments) {
      for (const Real x : {magnitude, -magnitude}) {
        const std::optional<Real> got = CallBuiltin(f.name, {x});
        ASSERT_TRUE(got.has_value()) << f.name << "(" << double(x) << ")";
        EXPECT_LE(testing::UlpDistance(*got, f.glibc(x)), f.maxUlps)
            << f.name << "(" << double(x) << ") gave " << double(*got);
      }
    }
    EXPECT_FALSE(CallBuiltin(f.name, {-kInf}).has_value()) << f.name;
    EXPECT_FALSE(CallBuiltin(f.name, {kFailed}).has_value()) << f.name;
  }
  const std::optional<Real> minusZero = CallBuiltin("Sin", {-0.0L});
  ASSERT_TRUE(minusZero.has_value());
  EXPECT_TRUE(std::signbit(*minusZero));
  EXPECT_EQ(CallBuiltin("Cos", {-0.0L}), 1);
}

TEST(BuiltinFunctions, ExponentialsAndLogarithms) {
  CheckCases({
      {"Pi", {}, kPi},
      {"e", {1}, kE, kClose},
      {"e", {0}, 1},
      {"e", {20000}, kInf},  // infinite results pass
      {"e", {-kInf}, 0},
      {"Exp", {-1}, 1 / kE, kClose},
      {"Ln", {1}, 0},
      {"Ln", {kE}, 1, kClose},
      {"Ln", {kInf}, kInf},
      {"Ln", {0}, kFailed},
      {"Ln", {-1}, kFailed},
      {"Log", {2, 8}, 3},
      {"Log", {10, 1000}, 3},
      {"Log", {10, 1e-20L}, -20},
      {"Log", {10, 2}, 0.301029995663981195213738894724493027L, kClose},
      {"Log", {0.5L, 4}, -2},
      {"Log", {1, 5}, kFailed},
      {"Log", {0, 5}, kFailed},
      {"Log", {-2, 4}, kFailed},
      {"Log", {2, 0}, kFailed},
      {"Log", {2, -8}, kFailed},
      {"Sqrt", {2}, 1.41421356237309504880168872420969808L, kClose},
      {"Sqrt", {-1}, kFailed},
      {"Sinh", {1}, std::sinh(1.0L)},
      {"Cosh", {1}, std::cosh(1.0L)},
      {"Tanh", {1}, std::tanh(1.0L)},
  });
}

TEST(BuiltinFunctions, SignsRoundingAndRemainders) {
  CheckCases({
      {"Abs", {-2.5L}, 2.5L},
      {"Abs", {-kInf}, kInf},
      {"Sgn", {-3}, -1},
      {"Sgn", {0}, 0},
      {"Sgn", {1e-4000L}, 1},
      {"Trunc", {-2.7L}, -2},
      {"Trunc", {2.7L}, 2},
      {"Rnd", {2.5L}, 2},
      {"Rnd", {3.5L}, 4},
      {"Rnd", {-2.5L}, -2},
      {"Rnd", {-3.5L}, -4},
      {"Rnd", {0.5L}, 0},
      {"Rnd", {2.4999999999L}, 2},
      {"Rnd", {-2.6L}, -3},
      {"Rnd", {1e30L}, 1e30L},
      {"Floor", {-2.5L}, -3},
      {"Ceil", {-2.5L}, -2},
      {"Md", {7, 3}, 1},
      {"Md", {-7, 3}, -1},
      {"Md", {7, -3}, 1},
      {"Md", {7.5L, 2}, 1.5L},
      {"Md", {1e30L, 7}, std::fmod(1e30L, 7.0L)},
      {"Md", {7, kInf}, 7},
      {"Md", {7, kNone}, 7},  // the one undefined argument a function takes
      {"Md", {7, 0}, kFailed},
      {"Md", {kNone, 3}, kFailed},
      {"Md", {kInf, 3}, kFailed},
  });
}

TEST(BuiltinFunctions, Selection) {
  CheckCases({
      {"Keep", {5, 0, 3}, 3},
      {"Keep", {-1, 0, 3}, 0},
      {"Keep", {2, 0, 3}, 2},
      {"Keep", {5, 3, 0}, 3},
      {"Keep", {-5, 3, 0}, 0},
      {"Keep", {1, 2, 2}, 2},
      {"Min", {3, 1, 2}, 1},
      {"Min", {4}, 4},
      {"Min", {-kInf, 0}, -kInf},
      {"Max", {3, 1, 2}, 3},
      {"Max", {-1, -7}, -1},
  });
}

TEST(BuiltinFunctions, RandomIntegersStayInRangeAndVary) {
  for (Real n : {1.0L, 2.0L, 6.0L, 6.9L, 1e12L, 0x1p64L}) {
    std::set<Real> seen;
    for (int i = 0; i < 200; ++i) {
      const std::optional<Real> r = CallBuiltin("Ran", {n});
      ASSERT_TRUE(r.has_value()) << double(n);
      EXPECT_EQ(*r, std::trunc(*r));
      EXPECT_GE(*r, 0);
      EXPECT_LE(*r, n - 1);
      seen.insert(*r);
    }
    EXPECT_EQ(seen.size() > 1, n > 1) << double(n);
    if (std::trunc(n) == 6) {  // 6.9: the integers 0..5 too
      EXPECT_EQ(seen.size(), 6u);
    }
  }
  CheckCases({
      {"Ran", {0}, kFailed},
      {"Ran", {-3}, kFailed},
      {"Ran", {0.99L}, kFailed},  // no integer from 0 to -0.01
      {"Ran", {1e30L}, kFailed},
      {"Ran", {kInf}, kFailed},
  });
}

// Wrong argument counts and undefined arguments fail for every function.
TEST(BuiltinFunctions, WrongCountsAndUndefinedArgumentsFail) {
  const std::vector<std::pair<const char*, int>> arity = {
      {"Sin", 1},   {"Cos", 1},  {"Tan", 1},   {"ArcSin", 1}, {"ArcCos", 1}, {"ArcTan", 1},
      {"e", 1},     {"Exp", 1},  {"Abs", 1},   {"Ln", 1},     {"Ran", 1},    {"Trunc", 1},
      {"Rnd", 1},   {"Sgn", 1},  {"Sqrt", 1},  {"Sinh", 1},   {"Cosh", 1},   {"Tanh", 1},
      {"Floor", 1}, {"Ceil", 1}, {"Log", 2},   {"Md", 2},     {"Keep", 3},   {"Pi", 0}};
  for (const auto& [name, count] : arity) {
    const Arg admissible = std::string(name) == "Ran" ? Arg(3) : Arg(0.25L);
    std::vector<Arg> args(count, admissible);
    EXPECT_TRUE(CallBuiltin(name, args).has_value()) << name;
    for (int wrong : {count - 1, count + 1, count + 2}) {
      if (wrong < 0) continue;
      EXPECT_FALSE(CallBuiltin(name, std::vector<Arg>(wrong, admissible))) << name << wrong;
    }
    for (int i = 0; i < count; ++i) {
      if (std::string(name) == "Md" && i == 1) continue;
      std::vector<Arg> withNone = args;
      withNone[i] = kNone;
      EXPECT_FALSE(CallBuiltin(name, withNone)) << name << " None at " << i;
    }
  }
  for (const char* name : {"Min", "Max"}) {
    EXPECT_FALSE(CallBuiltin(name, {})) << name;
    EXPECT_FALSE(CallBuiltin(name, {1, kNone, 3})) << name;
    EXPECT_FALSE(CallBuiltin(name, {kNone})) << name;
  }
}

// The lower-case spellings and the further names are the same functions.
TEST(BuiltinFunctions, LowerCaseSpellingsAgree) {
  const std::vector<std::pair<const char*, std::vector<Arg>>> samples = {
      {"Sin", {0.7L}},       {"Cos", {0.7L}},       {"Tan", {0.7L}},   {"ArcSin", {0.7L}},
      {"ArcCos", {0.7L}},    {"ArcTan", {0.7L}},    {"Pi", {}},        {"Abs", {-0.7L}},
      {"Log", {3, 0.7L}},    {"Ln", {0.7L}},        {"Trunc", {-1.7L}}, {"Rnd", {1.5L}},
      {"Sctn", {0, 1, 1, 5, 6}}, {"Sgn", {-0.7L}},  {"Keep", {4, 1, 2}}, {"Md", {7, 4}},
      {"Min", {3, 2}},       {"Max", {3, 2}},       {"Sqrt", {0.7L}},  {"Exp", {0.7L}},
      {"Sinh", {0.7L}},      {"Cosh", {0.7L}},      {"Tanh", {0.7L}},  {"Floor", {-1.5L}},
      {"Ceil", {-1.5L}},     {"Ran", {1}}};
  for (const auto& [name, args] : samples) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::optional<Real> a = CallBuiltin(name, args), b = CallBuiltin(lower, args);
    ASSERT_TRUE(a.has_value()) << name;
    ASSERT_TRUE(b.has_value()) << lower;
    EXPECT_EQ(*a, *b) << lower;
  }
  EXPECT_EQ(CallBuiltin("exp", {1.5L}), CallBuiltin("e", {1.5L}));
}

}  // namespace
}  // namespace zw
