#include "app/cli/cli_commands.h"
#include "app/cli/cli_not_yet.h"

namespace zw::cli {
int RunEval(const Args&) { return NotAvailableYet("eval"); }
}  // namespace zw::cli
