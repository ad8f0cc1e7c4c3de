#pragma once
// The commands of zeichwerk-cli; each returns the process exit code (2 on bad usage).
#include <string>
#include <vector>

namespace zw::cli {

using Args = std::vector<std::string>;  // the arguments after the command name

int RunEval(const Args& args);
int RunSample(const Args& args);
int RunResave(const Args& args);
int RunDump(const Args& args);
int RunRender(const Args& args);
int RunTable(const Args& args);
int RunCollect(const Args& args);
int RunAnalyse(const Args& args);

}  // namespace zw::cli
