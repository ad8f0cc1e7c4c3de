// Functions that pick one of their arguments: Min, Max and Keep.
#include <cmath>

#include "engine/builtin/arguments.h"

namespace zw::builtin {
namespace {

// The argument that wins against every other by better(candidate, best).
template <typename Better>
long double Pick(const Arguments& a, Better better) {
  if (a.Count() < 1 || !a.AllDefined()) return kNaN;
  long double best = a.Value(0);
  for (int i = 0; i < a.Count(); ++i) {
    const long double v = a.Value(i);
    if (std::isnan(v)) return kNaN;
    if (better(v, best)) best = v;
  }
  return best;
}

long double Minimum(const Arguments& a) {
  return Pick(a, [](long double v, long double best) { return v < best; });
}

long double Maximum(const Arguments& a) {
  return Pick(a, [](long double v, long double best) { return v > best; });
}

// Keep(x, p, q): x when it lies between p and q (in either order), else the nearer bound.
long double Kept(const Arguments& a) {
  if (!a.Are(3)) return kNaN;
  const long double x = a.Value(0), p = a.Value(1), q = a.Value(2);
  if (std::isnan(x) || std::isnan(p) || std::isnan(q)) return kNaN;
  const long double low = p < q ? p : q;
  const long double high = p < q ? q : p;
  return x < low ? low : x > high ? high : x;
}

}  // namespace
}  // namespace zw::builtin

using namespace zw::builtin;

ZW_BUILTIN_PAIR(Min, min, Minimum)
ZW_BUILTIN_PAIR(Max, max, Maximum)
ZW_BUILTIN_PAIR(Keep, keep, Kept)
