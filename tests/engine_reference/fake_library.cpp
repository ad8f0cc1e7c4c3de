// Library functions with known behaviour, for the call tests.
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "zeichwerk/functions.h"

namespace {
std::int32_t CountOf(const TFValue* args) {
  return args == nullptr ? 0 : reinterpret_cast<const std::int32_t*>(args)[-1];
}
}  // namespace

extern "C" {

long double Nan(TFValue*, bool*) { return std::numeric_limits<long double>::quiet_NaN(); }
long double Inf(TFValue*, bool*) { return std::numeric_limits<long double>::infinity(); }
long double Fail(TFValue*, bool* failed) {
  *failed = true;
  return 1;
}
long double Count(TFValue* args, bool*) { return CountOf(args); }
// Bit i set when argument i is undefined.
long double NoneMask(TFValue* args, bool*) {
  long double mask = 0;
  for (std::int32_t i = 0; i < CountOf(args); ++i)
    if (args[i].None) mask += std::ldexp(1.0L, i);
  return mask;
}
// Largest defined argument; fails when none is defined.
long double MaxDefined(TFValue* args, bool* failed) {
  bool any = false;
  long double best = 0;
  for (std::int32_t i = 0; i < CountOf(args); ++i) {
    if (args[i].None) continue;
    const long double v = zw_value(&args[i]);
    if (!any || v > best) best = v;
    any = true;
  }
  *failed = !any;
  return best;
}
// Leaves fault flags raised behind it.
long double RaiseFlags(TFValue*, bool*) {
  std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  return 1;
}
long double e(TFValue*, bool*) { return 42; }
}
