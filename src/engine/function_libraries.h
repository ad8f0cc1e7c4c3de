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
#include <vector>

#include "document/real.h"
#include "zeichwerk/functions.h"

namespace zw {

// One argument as libraries see it, the type of the public header: 16 bytes, value in bytes
// 0..9, None at byte 10. The program and the libraries share this one type, so that a call
// through LibraryFunction is a call through the function's own type.
using TFValue = ::TFValue;
inline Real ArgumentValue(const TFValue& arg) { return LoadReal10(arg.ValueBytes); }
inline void SetArgument(TFValue& arg, Real value, bool none) {
  StoreReal10(value, arg.ValueBytes);
  arg.None = none ? 1 : 0;
}

// Binary contract: args points at the first element (the 32-bit count stands in the four
// bytes before it, a 32-bit reference count before that); null for no arguments.
using LibraryFunction = ZwLibraryFunction;

// The one way every stage calls a library function (the interpreter, compiled programs and
// their machine code alike). An exception that leaves fn is caught here and makes the call
// fail (failed set, the value 0): between fn and the evaluation that started it there may
// be machine code without unwind information, which would end the program. args and failed
// are passed on as they are; fn comes last so that machine code can call this with the
// library's own first two arguments in place.
Real InvokeLibraryFunction(TFValue* args, bool* failed, LibraryFunction fn) noexcept;

enum class LibraryKind { Builtin, User };

class FunctionLibraries {
 public:
  FunctionLibraries();
  ~FunctionLibraries();
  FunctionLibraries(const FunctionLibraries&) = delete;
  FunctionLibraries& operator=(const FunctionLibraries&) = delete;

  // Loads a library by full path; a missing or unloadable file leaves the handle empty. A
  // file that is there but does not load leaves its reason in LoadErrors.
  bool Load(LibraryKind kind, const std::string& fullPath);
  // Functions.so from the executable's directory; MyFunctions.so from there, else from
  // $XDG_DATA_HOME/zeichwerk (default ~/.local/share/zeichwerk). Never the current directory.
  void LoadDefault();
  // One message per library file that is there but could not be loaded by the last Load of
  // its kind, built-in first: "Die Funktionsbibliothek "…" kann nicht geladen werden." and
  // the loader's reason. A missing file is no error.
  std::vector<std::string> LoadErrors() const;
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
  std::string loadErrors_[2];  // by kind
  std::uint64_t generation_ = 0;
};

}  // namespace zw
