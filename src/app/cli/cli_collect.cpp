#include "app/cli/cli_commands.h"
#include "app/cli/cli_not_yet.h"

namespace zw::cli {
int RunCollect(const Args&) { return NotAvailableYet("collect"); }
}  // namespace zw::cli
