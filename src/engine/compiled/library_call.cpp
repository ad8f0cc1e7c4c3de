#include "engine/compiled/library_call.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "engine/reference/function_call.h"

namespace zw {

LibraryFunction LookupCall(CompiledProgram& program, int name, const FunctionLibraries* libs) {
  SymbolMemo& memo = program.Symbols[static_cast<std::size_t>(name)];
  const std::string_view written = program.Names[static_cast<std::size_t>(name)];
  memo.Function = libs == nullptr ? nullptr : FindLibraryFunction(*libs, written);
  memo.Generation = libs == nullptr ? 0 : libs->Generation();
  memo.Effects = LibraryCallHasEffects(written);
  return memo.Function;
}

Real CallInPlace(LibraryFunction fn, Real* args, std::size_t count, bool& failed) {
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    failed = true;
    return 0;
  }
  const std::int32_t header[2] = {1, static_cast<std::int32_t>(count)};
  std::memcpy(reinterpret_cast<unsigned char*>(args) - sizeof(header), header, sizeof(header));
  // A byte of our own: a library that stores some other non-zero byte still fails.
  alignas(bool) unsigned char flag = 0;
  const Real result = InvokeLibraryFunction(
      count == 0 ? nullptr : reinterpret_cast<TFValue*>(args), reinterpret_cast<bool*>(&flag), fn);
  failed = flag != 0;
  return result;
}

}  // namespace zw
