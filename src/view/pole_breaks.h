#pragma once
// Poles and jumps: whether a graph is joined between two neighbouring samples that lie far
// apart. Bisection between their columns tells a steep but continuous stretch (the rows come
// together as the interval shrinks) from a pole or a jump (they stay apart).
#include <cstdint>

#include "engine/prepared_expression.h"
#include "view/sample_source.h"

namespace zw {

// Neighbouring rows at most this far apart are always joined.
inline constexpr std::int64_t kJoinCheckRows = 2;
// Bisection steps at most per pair of samples.
inline constexpr int kJoinBisectionSteps = 40;

inline bool NeedsJoinCheck(std::int32_t row0, std::int32_t row1) {
  const std::int64_t gap = static_cast<std::int64_t>(row1) - row0;
  return gap > kJoinCheckRows || -gap > kJoinCheckRows;
}

// Checks the far-apart neighbours of one graph (one query, drawn at yScale canvas units per
// unit). The query's text is prepared at the first check, on the thread that draws.
class JoinChecker {
 public:
  JoinChecker(const SampleQuery& query, Real yScale, SampleCounter* counter)
      : query_(query), yScale_(yScale), counter_(counter) {}

  // Whether the graph runs continuously from column0 (value0) to column1 (value1), both
  // defined, measured in canvas units of height. Continuous: a row within a pixel
  // of both ends, or twice in a row a midpoint that splits the step evenly (a jump keeps
  // its whole step in one half). Apart: an undefined midpoint, no x left between, or no
  // decision within kJoinBisectionSteps.
  bool Joined(std::int64_t column0, Real value0, std::int64_t column1, Real value1);

 private:
  Real ValueAt(Real x, bool& undefined);

  const SampleQuery& query_;
  Real yScale_;
  SampleCounter* counter_;
  PreparedExpression prepared_;
  bool isPrepared_ = false;
};

}  // namespace zw
