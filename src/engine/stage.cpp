#include "engine/stage.h"

#include <cstdlib>
#include <cstring>

namespace zw {

bool NativeSwitchedOn() {
  static const bool on = [] {
    const char* value = std::getenv("ZW_NATIVE");
    return value == nullptr || std::strcmp(value, "0") != 0;
  }();
  return on;
}

}  // namespace zw
