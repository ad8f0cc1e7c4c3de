#pragma once
// The folder of the running program, ending in "/": the built-in library and the settings
// file are found from there.
#include <string>

namespace zw {

// Empty when /proc/self/exe cannot be read.
std::string ExecutableDirectory();

}  // namespace zw
