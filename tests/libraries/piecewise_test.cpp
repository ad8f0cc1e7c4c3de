// Sctn(x, B1, k1, ..., Bn, kn, D1, ..., Dn, E): sections, boundary behaviour, malformed lists.
#include "library_test_support.h"

namespace zw {
namespace {

using testing::Arg;
using testing::CallBuiltin;
using testing::kNone;

constexpr Real kUndefined = -12345;  // marks an expected failure in the tables

// Boundaries 0 and 2 with behaviours k1, k2; definitions 10 below 0, 20 between, 30 beyond.
std::vector<Arg> TwoBoundaries(Real x, Arg k1, Arg k2, Arg d1 = 10, Arg d2 = 20, Arg e = 30) {
  return {x, 0, k1, 2, k2, d1, d2, e};
}

void Expect(const std::vector<Arg>& args, Real expected, const char* what) {
  const std::optional<Real> got = CallBuiltin("Sctn", args);
  if (expected == kUndefined) {
    EXPECT_FALSE(got.has_value()) << what;
  } else {
    EXPECT_EQ(got, std::optional<Real>(expected)) << what;
  }
}

TEST(Piecewise, SectionsAndBoundaryBehaviour) {
  struct Row {
    Real x;
    Real k1, k2;
    Real expected;
  };
  const Row rows[] = {
      {-1, 0, 1, 10},          {-1e300L, 0, 1, 10},     {0, 0, 1, kUndefined},
      {0, 1, 1, 10},           {0, 2, 1, 20},           {1, 0, 1, 20},
      {2, 0, 1, 20},           {2, 0, 2, 30},           {2, 0, 0, kUndefined},
      {3, 0, 1, 30},           {1e300L, 0, 1, 30},
  };
  for (const Row& r : rows)
    Expect(TwoBoundaries(r.x, r.k1, r.k2), r.expected,
           ("x=" + std::to_string(double(r.x)) + " k1=" + std::to_string(double(r.k1)) +
            " k2=" + std::to_string(double(r.k2)))
               .c_str());
  // One boundary: Sctn(x, B, k, D, E).
  Expect({-1, 0, 1, 5, 6}, 5, "one boundary, below");
  Expect({0, 0, 2, 5, 6}, 6, "one boundary, at it");
  Expect({1, 0, 1, 5, 6}, 6, "one boundary, beyond");
  // No boundaries: Sctn(x, E) is E everywhere, undefined with E.
  Expect({-1e300L, 7}, 7, "no boundary, far left");
  Expect({3, 7}, 7, "no boundary");
  Expect({3, kNone}, kUndefined, "no boundary, empty E");
}

TEST(Piecewise, UndefinedDefinitionsFailOnlyInTheirSection) {
  Expect(TwoBoundaries(1, 1, 1, 10, kNone), kUndefined, "empty D2, inside");
  Expect(TwoBoundaries(-1, 1, 1, 10, kNone), 10, "empty D2, elsewhere");
  Expect(TwoBoundaries(0, 2, 1, 10, kNone), kUndefined, "empty D2 chosen at the boundary");
  Expect(TwoBoundaries(5, 1, 1, 10, 20, kNone), kUndefined, "empty E, beyond");
  Expect(TwoBoundaries(1, 1, 1, 10, 20, kNone), 20, "empty E, elsewhere");
}

TEST(Piecewise, MalformedListsFailEverywhere) {
  for (Real x : {-1.0L, 0.0L, 1.0L, 5.0L}) {
    Expect({x, 2, 1, 0, 1, 10, 20, 30}, kUndefined, "unsorted boundaries");
    Expect({x, 1, 1, 1, 1, 10, 20, 30}, kUndefined, "equal boundaries");
    Expect({x, kNone, 1, 2, 1, 10, 20, 30}, kUndefined, "undefined boundary");
    Expect(TwoBoundaries(x, 3, 1), kUndefined, "behaviour 3");
    Expect(TwoBoundaries(x, 1.5L, 1), kUndefined, "behaviour 1.5");
    Expect(TwoBoundaries(x, -1, 1), kUndefined, "behaviour -1");
    Expect(TwoBoundaries(x, 1, kNone), kUndefined, "undefined behaviour");
  }
  std::vector<Arg> undefinedX = TwoBoundaries(0, 1, 1);
  undefinedX[0] = kNone;
  Expect(undefinedX, kUndefined, "undefined x");
  for (std::size_t count : {0u, 1u, 3u, 4u, 6u, 7u, 9u}) {
    const std::vector<Arg> args(count, Arg(1));
    Expect(args, kUndefined, ("argument count " + std::to_string(count)).c_str());
  }
}

}  // namespace
}  // namespace zw
