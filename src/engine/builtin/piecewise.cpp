// Sctn(x, B1, k1, ..., Bn, kn, D1, ..., Dn, E): the piecewise definition. Di holds below Bi
// (and above B(i-1)), E beyond Bn; at x = Bi the behaviour ki decides: 0 undefined, 1 the
// definition before the boundary, 2 the one after it. With no boundaries, Sctn(x, E) (what
// the piecewise dialog builds from an empty list), E holds everywhere. The boundaries must be defined and
// strictly ascending (two equal boundaries leave the value between them ambiguous), every ki
// one of 0, 1, 2; otherwise, or when the chosen definition is undefined, the call fails.
#include <cmath>

#include "engine/builtin/arguments.h"

namespace zw::builtin {
namespace {

struct PiecewiseLayout {
  const Arguments& args;
  int n;  // boundaries
  int BoundaryIndex(int i) const { return 1 + 2 * i; }  // i = 0..n-1
  int BehaviourIndex(int i) const { return 2 + 2 * i; }
  int DefinitionIndex(int section) const { return 2 * n + 1 + section; }  // section 0..n
  long double Boundary(int i) const { return args.Value(BoundaryIndex(i)); }
  long double Behaviour(int i) const { return args.Value(BehaviourIndex(i)); }
};

bool IsWellFormed(const PiecewiseLayout& p) {
  for (int i = 0; i < p.n; ++i) {
    if (p.args.IsNone(p.BoundaryIndex(i)) || p.args.IsNone(p.BehaviourIndex(i))) return false;
    const long double b = p.Boundary(i), k = p.Behaviour(i);
    if (std::isnan(b) || !(k == 0 || k == 1 || k == 2)) return false;
    if (i > 0 && !(p.Boundary(i - 1) < b)) return false;
  }
  return true;
}

// Section 0..n whose definition applies at x, or -1 where the function is undefined.
int SectionAt(const PiecewiseLayout& p, long double x) {
  for (int i = 0; i < p.n; ++i) {
    const long double b = p.Boundary(i);
    if (x < b) return i;
    if (x == b) {
      const long double k = p.Behaviour(i);
      return k == 0 ? -1 : k == 1 ? i : i + 1;
    }
  }
  return p.n;
}

long double Piecewise(const Arguments& a) {
  const int count = a.Count();
  if (count < 2 || (count - 2) % 3 != 0 || a.IsNone(0)) return kNaN;
  const PiecewiseLayout layout{a, (count - 2) / 3};
  const long double x = a.Value(0);
  if (std::isnan(x) || !IsWellFormed(layout)) return kNaN;
  const int section = SectionAt(layout, x);
  if (section < 0) return kNaN;
  const int index = layout.DefinitionIndex(section);
  return a.IsNone(index) ? kNaN : a.Value(index);
}

}  // namespace
}  // namespace zw::builtin

using namespace zw::builtin;

ZW_BUILTIN_PAIR(Sctn, sctn, Piecewise)
