#include "app/cli/cli_commands.h"
#include "app/cli/cli_not_yet.h"

namespace zw::cli {
int RunSample(const Args&) { return NotAvailableYet("sample"); }
}  // namespace zw::cli
