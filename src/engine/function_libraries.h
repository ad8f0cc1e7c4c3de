#pragma once
// The two function libraries (built-in Functions.so and the user's MyFunctions.so): loading,
// symbol lookup restricted to each library's own definitions, and the call contract.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "document/real.h"

namespace zw {

// One argument as libraries see it: 16 bytes, value in bytes 0..9, None at byte 10.
struct TFValue {
  std::uint8_t ValueBytes[10];
  std::uint8_t None;  // 1 when the argument is undefined
  std::uint8_t Unused[5];
  Real Value() const { return LoadReal10(ValueBytes); }
  void SetValue(Real v) { StoreReal10(v, ValueBytes); }
};
static_assert(sizeof(TFValue) == 16);

// Binary contract: args points at the first element (the 32-bit count stands in the four
// bytes before it, a 32-bit reference count before that); null for no arguments.
using LibraryFunction = long double (*)(TFValue* args, bool* failed);

enum class LibraryKind { Builtin, User };

class FunctionLibraries {
 public:
  FunctionLibraries();
  ~FunctionLibraries();
  FunctionLibraries(const FunctionLibraries&) = delete;
  FunctionLibraries& operator=(const FunctionLibraries&) = delete;

  // Loads a library by full path; a missing or unloadable file leaves the handle empty.
  bool Load(LibraryKind kind, const std::string& fullPath);
  // Functions.so from the executable's directory; MyFunctions.so from there, else from
  // $XDG_DATA_HOME/zeichwerk (default ~/.local/share/zeichwerk). Never the current directory.
  void LoadDefault();
  void Unload(LibraryKind kind);
  bool IsLoaded(LibraryKind kind) const;
  // Changes with every load and unload, and differs between objects: a function pointer
  // from Find stays valid while the generation is the same. Never 0.
  std::uint64_t Generation() const { return generation_; }

  // Exported function of exactly this name, defined in that library itself (not one of the
  // libraries it depends on); nullptr when there is none or the library is not loaded.
  // Looked up once per name and load; safe from several threads.
  LibraryFunction Find(LibraryKind kind, std::string_view name) const;

  // Calls fn with the arguments in the contract's array layout. failed is false on entry.
  static Real Call(LibraryFunction fn, const TFValue* args, std::size_t count, bool& failed);

 private:
  struct Loaded;
  std::unique_ptr<Loaded> builtin_;
  std::unique_ptr<Loaded> user_;
  std::uint64_t generation_ = 0;
};

// Directory of the running executable (from /proc/self/exe), with a trailing '/'.
std::string ExecutableDirectory();

}  // namespace zw
