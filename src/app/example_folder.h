#pragma once
#include <QString>

namespace zw {

// The folder of the example projects: share/zeichwerk/examples beside the program's bin/
// (the build tree) or beside lib/ (installed, the program in lib/zeichwerk/). Empty when
// neither exists.
QString ExampleProjectsFolder();

}  // namespace zw
