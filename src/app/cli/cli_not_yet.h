#pragma once
// Commands whose core is not built yet report so honestly.
#include <cstdio>

namespace zw::cli {
inline int NotAvailableYet(const char* name) {
  std::fprintf(stderr, "zeichwerk-cli %s: not available in this build yet\n", name);
  return 2;
}
}  // namespace zw::cli
