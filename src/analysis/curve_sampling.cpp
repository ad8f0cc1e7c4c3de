#include "analysis/curve_sampling.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace zw {
namespace {

constexpr std::int64_t kLeastSteps = 1024;
constexpr std::size_t kBlockSteps = 16;
constexpr int kBusyTurns = 2;
constexpr int kFiner = 8;

// Turns of the samples first..last (indices), counted where the direction changes between
// two defined neighbours.
int TurnsIn(const CurveSamples& s, std::size_t first, std::size_t last) {
  int turns = 0, previous = 0;
  for (std::size_t i = first; i < last; ++i) {
    if (!s.Defined(i) || !s.Defined(i + 1)) {
      previous = 0;
      continue;
    }
    const int d = Direction(s.Y[i], s.Y[i + 1]);
    if (d == 0) continue;
    if (previous != 0 && d != previous) ++turns;
    previous = d;
  }
  return turns;
}

// A step holding fewer values than it is cut into repeats some x; the repeats go.
void DropRepeatedX(CurveSamples& s) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < s.Size(); ++i) {
    if (kept > 0 && s.X[i] == s.X[kept - 1]) continue;
    s.X[kept] = s.X[i];
    s.Y[kept] = s.Y[i];
    s.Undefined[kept] = s.Undefined[i];
    ++kept;
  }
  s.X.resize(kept);
  s.Y.resize(kept);
  s.Undefined.resize(kept);
}

// One pass of refinement: every busy block gets kFiner - 1 new samples in each step. False
// when nothing was busy or the bound would be passed.
bool RefineBusyBlocks(CurveEvaluator& evaluator, CurveSamples& s) {
  const std::size_t steps = s.Size() - 1;
  std::vector<char> busy((steps + kBlockSteps - 1) / kBlockSteps, 0);
  std::size_t busySteps = 0;
  for (std::size_t b = 0; b < busy.size(); ++b) {
    const std::size_t first = b * kBlockSteps, last = std::min(first + kBlockSteps, steps);
    if (TurnsIn(s, first, last) > kBusyTurns) {
      busy[b] = 1;
      busySteps += last - first;
    }
  }
  if (busySteps == 0) return false;
  const std::size_t added = busySteps * (kFiner - 1);
  if (static_cast<std::int64_t>(s.Size() + added) > kMaxSamples) return false;

  std::vector<Real> newX;
  newX.reserve(added);
  for (std::size_t i = 0; i < steps; ++i) {
    if (!busy[i / kBlockSteps]) continue;
    for (int k = 1; k < kFiner; ++k)
      newX.push_back(Between(s.X[i], s.X[i + 1], static_cast<Real>(k) / kFiner));
  }
  std::vector<Real> newY;
  std::vector<char> newUndefined;
  evaluator.Values(newX, newY, newUndefined);
  if (evaluator.Stopped()) return false;

  CurveSamples merged;
  merged.X.reserve(s.Size() + added);
  merged.Y.reserve(s.Size() + added);
  merged.Undefined.reserve(s.Size() + added);
  std::size_t next = 0;
  for (std::size_t i = 0; i <= steps; ++i) {
    merged.X.push_back(s.X[i]);
    merged.Y.push_back(s.Y[i]);
    merged.Undefined.push_back(s.Undefined[i]);
    if (i == steps || !busy[i / kBlockSteps]) continue;
    for (int k = 1; k < kFiner; ++k, ++next) {
      merged.X.push_back(newX[next]);
      merged.Y.push_back(newY[next]);
      merged.Undefined.push_back(newUndefined[next]);
    }
  }
  s = std::move(merged);
  DropRepeatedX(s);
  return true;
}

}  // namespace

Real Between(Real a, Real b, Real t) {
  const Real width = b - a;
  // Ends near the largest values: their distance would overflow.
  if (!std::isfinite(width)) return a * (1 - t) + b * t;
  return a + width * t;
}

Real RoundingOf(Real magnitude) { return 64 * LDBL_EPSILON * std::fabs(magnitude); }

int Direction(Real a, Real b) {
  const Real tolerance = RoundingOf(std::max(std::fabs(a), std::fabs(b)));
  if (b - a > tolerance) return 1;
  if (a - b > tolerance) return -1;
  return 0;
}

CurveSamples SampleCurve(CurveEvaluator& evaluator, Real from, Real to, std::int64_t columns) {
  const std::int64_t steps = std::min(std::max(columns, kLeastSteps), kMaxSamples - 1);
  CurveSamples s;
  s.X.resize(static_cast<std::size_t>(steps) + 1);
  for (std::int64_t i = 0; i <= steps; ++i)
    s.X[i] = Between(from, to, static_cast<Real>(i) / static_cast<Real>(steps));
  s.X.back() = to;
  // A range of few 80-bit values repeats some x: each is sampled once.
  s.X.erase(std::unique(s.X.begin(), s.X.end()), s.X.end());
  evaluator.Values(s.X, s.Y, s.Undefined);
  while (!evaluator.Stopped() && RefineBusyBlocks(evaluator, s)) {
  }
  return s;
}

}  // namespace zw
