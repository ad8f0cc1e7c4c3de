// Commands whose core arrives later report so honestly.
#include <cstdio>

#include "app/cli/cli_commands.h"

namespace zw::cli {

namespace {
int NotYet(const char* name) {
  std::fprintf(stderr, "zeichwerk-cli %s: not available in this build yet\n", name);
  return 2;
}
}  // namespace

int RunEval(const Args&) { return NotYet("eval"); }
int RunSample(const Args&) { return NotYet("sample"); }
int RunResave(const Args&) { return NotYet("resave"); }
int RunDump(const Args&) { return NotYet("dump"); }
int RunRender(const Args&) { return NotYet("render"); }
int RunTable(const Args&) { return NotYet("table"); }
int RunCollect(const Args&) { return NotYet("collect"); }

}  // namespace zw::cli
