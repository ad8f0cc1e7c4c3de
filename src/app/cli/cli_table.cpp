#include "app/cli/cli_commands.h"
#include "app/cli/cli_not_yet.h"

namespace zw::cli {
int RunTable(const Args&) { return NotAvailableYet("table"); }
}  // namespace zw::cli
