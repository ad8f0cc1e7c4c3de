#include "app/cli/cli_commands.h"
#include "app/cli/cli_not_yet.h"

namespace zw::cli {
int RunResave(const Args&) { return NotAvailableYet("resave"); }
}  // namespace zw::cli
