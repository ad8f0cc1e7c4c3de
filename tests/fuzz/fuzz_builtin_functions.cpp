// Every built-in function with argument lists of any length and content: no crash, no
// sanitizer report. Input: one byte choosing the function, then 11 bytes per argument
// (10 value bytes, a None byte).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/function_libraries.h"

namespace {

const char* const kNames[] = {"Sin", "Cos",  "Tan",  "ArcSin", "ArcCos", "ArcTan", "Pi",
                              "e",   "Abs",  "Log",  "Ln",     "Ran",    "Trunc",  "Rnd",
                              "Sctn", "Sgn", "Keep", "Md",     "Min",    "Max",    "Sqrt",
                              "Exp", "Sinh", "Cosh", "Tanh",   "Floor",  "Ceil"};

const zw::FunctionLibraries& Libraries() {
  static const zw::FunctionLibraries* libraries = [] {
    auto* l = new zw::FunctionLibraries;
    if (!l->Load(zw::LibraryKind::Builtin, ZW_BUILTIN_LIBRARY)) std::abort();
    return l;
  }();
  return *libraries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const char* name = kNames[data[0] % (sizeof kNames / sizeof kNames[0])];
  const zw::LibraryFunction fn = Libraries().Find(zw::LibraryKind::Builtin, name);
  if (!fn) std::abort();
  std::vector<zw::TFValue> args((size - 1) / 11);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::uint8_t* p = data + 1 + 11 * i;
    args[i] = zw::TFValue{};
    for (int b = 0; b < 10; ++b) args[i].ValueBytes[b] = p[b];
    args[i].None = p[10] & 1;
  }
  bool failed = false;
  zw::FunctionLibraries::Call(fn, args.data(), args.size(), failed);
  return 0;
}
