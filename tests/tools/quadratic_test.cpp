// Deriving f(x) = A*x^2 + B*x + C from known coefficients and points, and its term.
#include <gtest/gtest.h>

#include "document/numbers.h"
#include "engine/evaluate.h"
#include "tools/quadratic.h"

namespace zw {
namespace {

QuadraticData Data(std::array<int, 3> known, std::array<Real, 3> values,
                   std::vector<std::pair<Real, Real>> points) {
  QuadraticData d;
  for (int i = 0; i < 3; ++i) {
    d.Known[i] = known[i] != 0;
    d.Coefficients[i] = values[i];
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    d.X[i] = points[i].first;
    d.Y[i] = points[i].second;
  }
  return d;
}

TEST(Quadratic, DerivesEverySetOfUnknowns) {
  struct Case {
    QuadraticData data;
    const char* term;
  };
  const Case cases[] = {
      {Data({0, 0, 0}, {}, {{0, 1}, {1, 2}, {2, 5}}), "x^2+1"},
      {Data({1, 0, 0}, {1}, {{1, 1}, {3, 9}}), "x^2"},
      {Data({1, 1, 1}, {1, 0, 0}, {}), "x^2"},
      {Data({0, 1, 1}, {0, 2, 1}, {{1, 4}}), "x^2+2*x+1"},
      {Data({1, 0, 1}, {2, 0, 1}, {{2, 3}}), "2*x^2-3*x+1"},
      {Data({1, 1, 0}, {-1, 1, 0}, {{0, -2}}), "-x^2+x-2"},
      {Data({0, 0, 1}, {0, 0, 0}, {{2, 0}, {-2, 4}}), "0.5*x^2-x"},
      {Data({0, 1, 0}, {0, 1, 0}, {{1, 1}, {2, 2}}), "x"},
      {Data({1, 0, 0}, {0, 0, 0}, {{1, 1}, {2, 2}}), "x"},
      {Data({1, 1, 1}, {0, 0, 0}, {}), "0"},
  };
  for (const Case& c : cases) {
    const std::optional<Quadratic> q = DeriveQuadratic(c.data);
    ASSERT_TRUE(q) << c.term;
    EXPECT_EQ(QuadraticTerm(*q), c.term);
  }
}

TEST(Quadratic, FaultsInEveryPointOrderFindNoFunction) {
  // Only A unknown with the point (0, 5): every attempt divides by zero.
  EXPECT_FALSE(DeriveQuadratic(Data({0, 1, 1}, {0, 0, 0}, {{0, 5}})));
  // Three unknowns through (1, 1), (1, 2), (2, 3): every rotation divides by zero.
  EXPECT_FALSE(DeriveQuadratic(Data({0, 0, 0}, {}, {{1, 1}, {1, 2}, {2, 3}})));
  // The first order divides by x2 + x3 = 0; the rotated order (P3, P1, P2) works.
  const std::optional<Quadratic> q = DeriveQuadratic(Data({0, 0, 0}, {}, {{2, 4}, {1, 1}, {-1, 1}}));
  ASSERT_TRUE(q);
  EXPECT_EQ(QuadraticTerm(*q), "x^2");
}

TEST(Quadratic, TheTermReadsBackToTheValuesAtThePoints) {
  // A = 0.00001 and C = 1.5E20 would read back wrongly in the general format ("1E-5" is
  // 1*E-5).
  const Real a = 0.00001L, c = 1.5E20L;
  auto f = [&](Real x) { return a * x * x + c; };
  const std::optional<Quadratic> q =
      DeriveQuadratic(Data({1, 1, 0}, {a, 0, 0}, {{3, f(3)}}));
  ASSERT_TRUE(q);
  const std::string term = QuadraticTerm(*q);
  EXPECT_EQ(term.find('E'), std::string::npos) << term;
  for (Real x : {Real(3), Real(0), Real(-7)}) {
    bool undefined = false;
    const Real value = Evaluate(EvalEnvironment{}, term, undefined, ConstantTable{}, x);
    ASSERT_FALSE(undefined) << term;
    EXPECT_EQ(value, a * x * x + q->C) << term << " at " << static_cast<double>(x);
  }
  EXPECT_EQ(q->C, f(3) - 9 * a);
}

}  // namespace
}  // namespace zw
