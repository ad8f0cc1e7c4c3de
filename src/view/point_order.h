#pragma once
// The order in which the points dialog keeps the point markers: by X, then by Y, each
// evaluated with x = 0 and no parameter. For one coordinate an undefined value comes first,
// and two undefined values are equal (the other coordinate is then not compared).
#include <cstddef>
#include <vector>

#include "engine/evaluate.h"

namespace zw {

// Sorts the points (stable); returns for each new position the old index of its point.
std::vector<std::size_t> SortPoints(std::vector<TGraphPoint>& points, const EvalEnvironment& env,
                                    const ConstantTable& constants);
// True when the permutation SortPoints returned moved any point.
bool OrderChanged(const std::vector<std::size_t>& oldIndexOfNew);

}  // namespace zw
