// Examining graphs against values computed here from closed forms: zeros to 4 units in the
// last place, extrema to 1e-9 and inflection points to 1e-6 relative, areas to 1e-15; no
// zeros at poles and jumps, no area across them, bounds and cancelling.
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/curve_analysis.h"
#include "analysis/ordered_reals.h"
#include "engine/function_libraries.h"
#include "view/curves.h"

namespace zw {
namespace {

constexpr Real kSqrt2 = 1.41421356237309504880168872420969808L;
constexpr Real kSqrt3 = 1.73205080756887729352744634150587237L;

class CurveAnalysisTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    libraries_ = new FunctionLibraries;
    ASSERT_TRUE(libraries_->Load(LibraryKind::Builtin, ZW_BUILTIN_LIBRARY));
  }
  static void TearDownTestSuite() {
    delete libraries_;
    libraries_ = nullptr;
  }

  AnalysisInput Input(const std::string& term, Real from, Real to) {
    AnalysisInput input;
    input.Env = {&doc.Functions, libraries_};
    input.Constants = &doc.Constants;
    input.Curve.Term = term;
    input.From = from;
    input.To = to;
    return input;
  }
  CurveAnalysis Analyse(const std::string& term, Real from, Real to) {
    return AnalyseCurve(Input(term, from, to));
  }

  ProjectDocument doc;
  static FunctionLibraries* libraries_;
};
FunctionLibraries* CurveAnalysisTest::libraries_ = nullptr;

// Within this many 80-bit steps of each other.
bool WithinUlps(Real a, Real b, int ulps) {
  const RealOrdinal d = OrdinalOf(a) - OrdinalOf(b);
  return d <= ulps && d >= -ulps;
}

void ExpectRoots(const std::vector<CurvePoint>& found, const std::vector<Real>& roots,
                 const std::string& what) {
  ASSERT_EQ(found.size(), roots.size()) << what;
  for (std::size_t i = 0; i < roots.size(); ++i)
    EXPECT_TRUE(WithinUlps(found[i].X, roots[i], 4))
        << what << ": zero " << i << " at " << static_cast<double>(found[i].X) << ", true "
        << static_cast<double>(roots[i]);
}

TEST_F(CurveAnalysisTest, ZerosLieWithinFourUnitsInTheLastPlace) {
  std::vector<Real> sinZeros;
  for (int k = -31; k <= 31; ++k) sinZeros.push_back(k * kPi / 10);
  struct Case {
    std::string term;
    Real from, to;
    std::vector<Real> roots;
  };
  const std::vector<Case> cases = {
      {"x^2-2", -3, 3, {-kSqrt2, kSqrt2}},
      {"Exp(x)-3", -2, 3, {std::log(3.0L)}},
      {"x^3-x", -2, 2, {-1, 0, 1}},
      {"x^3-x", -2.1L, 1.9L, {-1, 0, 1}},  // no sample on a root
      {"Sin(10x)", -10, 10, sinZeros},
      {"(x-1)^2", -2, 3.3L, {1}},         // touching
      {"-(x-0.3)^2", -2, 3, {0.3L}},      // touching from below
      {"Tan(x)", -5, 5, {-kPi, 0, kPi}},  // none at the poles
      {"1/x", -2, 3, {}},
      {"1/x", -2.1L, 3, {}},
      {"Trunc(x)-0.5", -3, 3, {}},        // none at the jumps
      {"Sqrt(x)-1", -1, 4, {1}},
      {"x^2+1", -3, 3, {}},
      {"x^2+1e-30", -3, 3.1L, {}},        // near, but not touching
  };
  for (const Case& c : cases) ExpectRoots(Analyse(c.term, c.from, c.to).Zeros, c.roots, c.term);
}

TEST_F(CurveAnalysisTest, CubicHasBothExtremaTheInflectionAndItsAreas) {
  const CurveAnalysis r = Analyse("x^3-x", -2, 2);
  ASSERT_EQ(r.Maxima.size(), 1u);
  ASSERT_EQ(r.Minima.size(), 1u);
  const Real at = 1 / kSqrt3, height = 2 / (3 * kSqrt3);
  EXPECT_LE(std::fabs(r.Maxima[0].X + at), 1e-15L * at);
  EXPECT_LE(std::fabs(r.Maxima[0].Y - height), 1e-18L);
  EXPECT_LE(std::fabs(r.Minima[0].X - at), 1e-15L * at);
  EXPECT_LE(std::fabs(r.Minima[0].Y + height), 1e-18L);
  ASSERT_EQ(r.Inflections.size(), 1u);
  EXPECT_LE(std::fabs(r.Inflections[0].X), 1e-6L);
  ASSERT_TRUE(r.Area) << r.NoAreaReason;
  EXPECT_LE(std::fabs(r.Area->Signed), 5e-15L);
  EXPECT_LE(std::fabs(r.Area->Absolute - 5) / 5, 1e-15L);
  EXPECT_TRUE(r.Undefined.empty());
  EXPECT_TRUE(r.Notes.empty());

  // Shifted off the sample grid, the extrema still come to 15 digits.
  const CurveAnalysis shifted = Analyse("x^3-x", -2.05L, 1.93L);
  ASSERT_EQ(shifted.Maxima.size(), 1u);
  EXPECT_LE(std::fabs(shifted.Maxima[0].X + at), 1e-15L * at);
  const CurveAnalysis sine = Analyse("Sin(x)", -2, 7);
  ASSERT_EQ(sine.Maxima.size(), 1u);
  EXPECT_LE(std::fabs(sine.Maxima[0].X - kPi / 2), 1e-15L);
}

TEST_F(CurveAnalysisTest, AreasAgreeWithTheirClosedForms) {
  const Real ln3 = std::log(3.0L), e2 = std::exp(2.0L);
  struct Case {
    std::string term;
    Real from, to, signedArea, absoluteArea;
  };
  const std::vector<Case> cases = {
      {"x^2-2", -3, 3, 6, 6 + 16 * kSqrt2 / 3},
      {"Exp(x)-3", 0, 2, e2 - 7, e2 - 11 + 6 * ln3},
      {"Sin(10x)", -10, 10, 0, 2 * (6.2L + (1 + std::cos(100.0L)) / 10)},
  };
  for (const Case& c : cases) {
    const CurveAnalysis r = Analyse(c.term, c.from, c.to);
    ASSERT_TRUE(r.Area) << c.term << ": " << r.NoAreaReason;
    EXPECT_LE(std::fabs(r.Area->Signed - c.signedArea), 1e-15L * c.absoluteArea) << c.term;
    EXPECT_LE(std::fabs(r.Area->Absolute - c.absoluteArea), 1e-15L * c.absoluteArea) << c.term;
  }
}

TEST_F(CurveAnalysisTest, PolesJumpsAndUndefinedStretchesGiveNoArea) {
  struct Case {
    std::string term;
    Real from, to;
    std::size_t stretches;
  };
  const std::vector<Case> cases = {
      {"Tan(x)", -5, 5, 0},       // poles without an undefined x
      {"1/x", -2, 3, 1},          // 0 sampled: undefined there
      {"1/x", -2.1L, 3, 1},       // 0 met by the bisection
      {"1/x^2", -2.1L, 3, 0},     // a pole without sign change
      {"Sqrt(x)-1", -1, 4, 1},
  };
  for (const Case& c : cases) {
    const CurveAnalysis r = Analyse(c.term, c.from, c.to);
    EXPECT_FALSE(r.Area) << c.term;
    EXPECT_FALSE(r.NoAreaReason.empty()) << c.term;
    EXPECT_EQ(r.Undefined.size(), c.stretches) << c.term;
  }
  // The stretch of Sqrt reaches from the start of the range up to the last value below 0.
  const CurveAnalysis root = Analyse("Sqrt(x)-1", -1, 4);
  ASSERT_EQ(root.Undefined.size(), 1u);
  EXPECT_EQ(root.Undefined[0].From, -1);
  EXPECT_LT(root.Undefined[0].To, 0);
  EXPECT_GT(root.Undefined[0].To, -1e-4000L);
  // A jump is integrable: the area of Trunc is there.
  const CurveAnalysis steps = Analyse("Trunc(x)-0.5", 0, 3);
  ASSERT_TRUE(steps.Area) << steps.NoAreaReason;
  EXPECT_LE(std::fabs(steps.Area->Signed - 1.5L), 1e-15L);
}

TEST_F(CurveAnalysisTest, PlateausConstantsAndJumpEdgesHaveNoExtrema) {
  for (const std::string term : {"5", "Trunc(x)", "Abs(x-1)+Abs(x+1)", "x-Trunc(x)", "2x+1"}) {
    const CurveAnalysis r = Analyse(term, -3.3L, 3.1L);
    EXPECT_TRUE(r.Maxima.empty()) << term;
    EXPECT_TRUE(r.Inflections.empty()) << term;
    if (term != "x-Trunc(x)") {
      EXPECT_TRUE(r.Minima.empty()) << term;
    }
  }
  // The tip of Abs is a minimum although it has no derivative.
  const CurveAnalysis tip = Analyse("Abs(x-0.7)", -2, 3);
  ASSERT_EQ(tip.Minima.size(), 1u);
  EXPECT_TRUE(WithinUlps(tip.Minima[0].X, 0.7L, 4));
}

TEST_F(CurveAnalysisTest, BusyCurveIsSampledFinely) {
  const CurveAnalysis r = Analyse("Sin(100x)", -10, 10);
  ASSERT_EQ(r.Zeros.size(), 637u);
  for (std::size_t i = 0; i < r.Zeros.size(); ++i) {
    const Real root = (static_cast<int>(i) - 318) * kPi / 100;
    EXPECT_TRUE(WithinUlps(r.Zeros[i].X, root, 4)) << i;
  }
  EXPECT_EQ(r.Maxima.size(), 318u);
  EXPECT_EQ(r.Minima.size(), 318u);
  EXPECT_EQ(r.Inflections.size(), 637u);
}

TEST_F(CurveAnalysisTest, IntersectionsAreZerosOfTheDifference) {
  AnalysisInput input = Input("x^2", -3, 3);
  input.Other = CurveTerm{"x+2"};
  const CurveAnalysis r = AnalyseCurve(input);
  ASSERT_EQ(r.Intersections.size(), 2u);
  EXPECT_TRUE(WithinUlps(r.Intersections[0].X, -1, 4));
  EXPECT_TRUE(WithinUlps(r.Intersections[1].X, 2, 4));
  EXPECT_NEAR(static_cast<double>(r.Intersections[1].Y), 4, 1e-15);
  // A tangent touches; its x is as exact as the rounding of x^2 - (2x - 1) lets a minimum be
  // told (about the square root of the 80-bit epsilon). A pole is no meeting point.
  input.Other = CurveTerm{"2x-1"};
  const CurveAnalysis tangent = AnalyseCurve(input);
  ASSERT_EQ(tangent.Intersections.size(), 1u);
  EXPECT_NEAR(static_cast<double>(tangent.Intersections[0].X), 1, 1e-9);
  input.Curve.Term = "1/(x-0.5)";
  input.Other = CurveTerm{"0"};
  EXPECT_TRUE(AnalyseCurve(input).Intersections.empty());
}

TEST_F(CurveAnalysisTest, FamilyMembersAreExaminedOneByOne) {
  FunctionSlot& slot = doc.Functions[0];
  slot.Term = "x^2-c";
  slot.Family = {true, 'c', 1, 3, 1};
  const std::vector<Real> members = FamilyMemberValues(slot.Family);
  ASSERT_EQ(members, (std::vector<Real>{1, 2, 3}));
  for (const Real c : members) {
    AnalysisInput input = Input(slot.Term, -3, 3);
    input.Curve.ParamLetter = 'c';
    input.Curve.ParamValue = c;
    ExpectRoots(AnalyseCurve(input).Zeros, {-std::sqrt(c), std::sqrt(c)}, "member");
  }
  // Calls between functions work too.
  doc.Functions[3].Term = "x^2";
  ExpectRoots(Analyse("d(x)-2", -3, 3).Zeros, {-kSqrt2, kSqrt2}, "call");
}

TEST_F(CurveAnalysisTest, ARangeOfAFewValuesStillFindsTheZero) {
  Real from = kSqrt2, to = kSqrt2;
  for (int k = 0; k < 5; ++k) {
    from = std::nextafter(from, 0.0L);
    to = std::nextafter(to, 2.0L);
  }
  const CurveAnalysis r = Analyse("x^2-2", from, to);
  ExpectRoots(r.Zeros, {kSqrt2}, "narrow");
  EXPECT_TRUE(r.Maxima.empty());
  EXPECT_TRUE(r.Inflections.empty());
}

TEST_F(CurveAnalysisTest, BoundsRandomNumbersAndCancelling) {
  const CurveAnalysis many = Analyse("Sin(100000x)", -10, 10);
  EXPECT_LE(many.Zeros.size(), kMaxResultsPerKind);
  EXPECT_FALSE(many.Notes.empty());

  const CurveAnalysis random = Analyse("x+Ran(1)", -1, 1);
  EXPECT_TRUE(random.Zeros.empty());
  ASSERT_EQ(random.Notes.size(), 1u);
  EXPECT_NE(random.Notes[0].find("Zufallszahlen"), std::string::npos);

  std::atomic<bool> cancel{true};
  AnalysisInput input = Input("x^2-2", -3, 3);
  input.Cancel = &cancel;
  const CurveAnalysis stopped = AnalyseCurve(input);
  EXPECT_TRUE(stopped.Cancelled);
  EXPECT_TRUE(stopped.Zeros.empty());
}

}  // namespace
}  // namespace zw
