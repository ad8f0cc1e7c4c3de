#include "app/cli/cli_commands.h"
#include "app/cli/cli_not_yet.h"

namespace zw::cli {
int RunRender(const Args&) { return NotAvailableYet("render"); }
}  // namespace zw::cli
