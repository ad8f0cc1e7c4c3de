#include "engine/compiled/constant_step.h"

#include <cfenv>
#include <cstring>

#include "engine/arithmetic/combine_step.h"
#include "engine/compiled/step.h"

namespace zw {

bool FoldConstantStep(int level, const Item& item, Real& result) {
  // Compiling happens inside evaluations too: the flags raised here are nobody's.
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  Real byValue = result;
  const bool valueDefined = item.Integral
                                ? RaiseByValue(byValue, item.Magnitude, item.Negative)
                                : CombineByValue(level, byValue, item.Value.Imm);
  Real byFlags = result;
  const bool flagsDefined = CombineStep(level, byFlags, item.Value.Imm);
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
  if (!valueDefined || !flagsDefined || std::memcmp(&byValue, &byFlags, 10) != 0) return false;
  result = byValue;
  return true;
}

}  // namespace zw
