#pragma once
// The names of the pen styles in the lists of the function properties and lines dialogs, in
// the order of the pen style index.
#include <iterator>

#include "document/value_limits.h"

namespace zw {

inline constexpr const char* kPenStyleNames[] = {
    "Durchgezogen", "Gestrichelt", "Gepunktet", "Strich - Punkt", "Strich - Punkt - Punkt"};
static_assert(std::size(kPenStyleNames) == limits::kMaxFunctionPenStyle + 1);
// Horizontal and vertical lines use the first three.
inline constexpr int kLinePenStyleCount = limits::kMaxLinePenStyle + 1;

}  // namespace zw
