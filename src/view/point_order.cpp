#include "view/point_order.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "view/sample_source.h"

namespace zw {
namespace {

struct PointKey {
  std::optional<Real> x;
  std::optional<Real> y;
};

// -1, 0, 1 for one coordinate: undefined first, two undefined equal.
int CompareCoordinate(const std::optional<Real>& a, const std::optional<Real>& b) {
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

bool Before(const PointKey& a, const PointKey& b) {
  if (!a.x && !b.x) return false;  // equal: Y is not compared
  const int byX = CompareCoordinate(a.x, b.x);
  if (byX != 0) return byX < 0;
  return CompareCoordinate(a.y, b.y) < 0;
}

}  // namespace

std::vector<std::size_t> SortPoints(std::vector<TGraphPoint>& points, const EvalEnvironment& env,
                                    const ConstantTable& constants) {
  std::vector<PointKey> keys;
  keys.reserve(points.size());
  for (const TGraphPoint& point : points)
    keys.push_back(
        {EvaluateOrNone(env, point.X, constants, 0), EvaluateOrNone(env, point.Y, constants, 0)});
  std::vector<std::size_t> order(points.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return Before(keys[a], keys[b]); });
  std::vector<TGraphPoint> sorted;
  sorted.reserve(points.size());
  for (std::size_t old : order) sorted.push_back(std::move(points[old]));
  points = std::move(sorted);
  return order;
}

bool OrderChanged(const std::vector<std::size_t>& oldIndexOfNew) {
  for (std::size_t i = 0; i < oldIndexOfNew.size(); ++i)
    if (oldIndexOfNew[i] != i) return true;
  return false;
}

}  // namespace zw
