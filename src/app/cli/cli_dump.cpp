#include "app/cli/cli_commands.h"
#include "app/cli/cli_not_yet.h"

namespace zw::cli {
int RunDump(const Args&) { return NotAvailableYet("dump"); }
}  // namespace zw::cli
