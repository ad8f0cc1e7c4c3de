// Loading the two function libraries, looking their functions up, calling them.
#include "engine/function_libraries.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "platform/executable_directory.h"

namespace zw {
namespace {

constexpr std::size_t kMaxNameLength = 255;
constexpr std::size_t kMaxCachedNames = 4096;  // garbage names from many texts stay bounded

bool IsFunctionName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_';
    if (!ok) return false;
  }
  return true;
}

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

bool IsFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An absolute directory from the environment plus suffix, with a trailing '/'; empty when
// unset or relative (a relative one would mean the current directory).
std::string DirectoryFromEnvironment(const char* variable, const char* suffix) {
  const char* value = std::getenv(variable);
  if (!value || value[0] != '/') return {};
  std::string dir = value;
  if (dir.back() != '/') dir += '/';
  return dir + suffix;
}

std::string UserLibraryPath(const std::string& programDir) {
  if (!programDir.empty() && IsFile(programDir + "MyFunctions.so"))
    return programDir + "MyFunctions.so";
  std::string dataDir = DirectoryFromEnvironment("XDG_DATA_HOME", "");
  if (dataDir.empty()) dataDir = DirectoryFromEnvironment("HOME", ".local/share/");
  if (dataDir.empty()) return {};
  return dataDir + "zeichwerk/MyFunctions.so";
}

// The message for a library file that would not load; the loader's reason without the path
// it starts with.
std::string LoadErrorText(const std::string& path, const char* reason) {
  std::string why = reason != nullptr ? reason : "";
  if (why.compare(0, path.size() + 2, path + ": ") == 0) why.erase(0, path.size() + 2);
  std::string text = "Die Funktionsbibliothek \"" + path + "\" kann nicht geladen werden.";
  if (!why.empty()) text += " " + why;
  return text;
}

}  // namespace

struct FunctionLibraries::Loaded {
  void* handle = nullptr;
  const link_map* object = nullptr;  // the library's own object, not its dependencies
  mutable std::shared_mutex cacheMutex;
  mutable std::unordered_map<std::string, LibraryFunction, NameHash, std::equal_to<>> cache;

  ~Loaded() {
    if (handle) dlclose(handle);
  }

  // dlsym searches the library's dependencies too (the C library's exit, system, ...): a
  // symbol counts only when it is a function defined in this very object.
  LibraryFunction Resolve(const std::string& name) const {
    dlerror();
    void* address = dlsym(handle, name.c_str());
    if (!address) return nullptr;
    Dl_info info{};
    link_map* owner = nullptr;
    if (!dladdr1(address, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) ||
        owner != object || info.dli_saddr != address)
      return nullptr;
    ElfW(Sym)* symbol = nullptr;
    if (!dladdr1(address, &info, reinterpret_cast<void**>(&symbol), RTLD_DL_SYMENT) || !symbol)
      return nullptr;
    const unsigned type = ELF64_ST_TYPE(symbol->st_info);
    if (type != STT_FUNC && type != STT_GNU_IFUNC) return nullptr;
    return reinterpret_cast<LibraryFunction>(address);
  }

  LibraryFunction Find(std::string_view name) const {
    {
      std::shared_lock lock(cacheMutex);
      if (auto it = cache.find(name); it != cache.end()) return it->second;
    }
    std::string key(name);
    const LibraryFunction fn = Resolve(key);
    std::unique_lock lock(cacheMutex);
    if (cache.size() >= kMaxCachedNames) cache.clear();
    cache.emplace(std::move(key), fn);
    return fn;
  }
};

namespace {
std::uint64_t NextGeneration() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}
}  // namespace

FunctionLibraries::FunctionLibraries() : generation_(NextGeneration()) {}
FunctionLibraries::~FunctionLibraries() = default;

// Load and Unload run while no evaluation does (start-up, shutdown, tests); Find and Call
// may run on several threads at once. A function pointer from Find is valid until its
// library is unloaded.
bool FunctionLibraries::Load(LibraryKind kind, const std::string& fullPath) {
  Unload(kind);
  std::string& error = loadErrors_[kind == LibraryKind::Builtin ? 0 : 1];
  error.clear();
  if (fullPath.empty() || fullPath[0] != '/') return false;  // never a search path
  struct stat st {};
  if (stat(fullPath.c_str(), &st) != 0 && errno == ENOENT) return false;  // no library
  void* handle = dlopen(fullPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = LoadErrorText(fullPath, dlerror());
    return false;
  }
  auto loaded = std::make_unique<Loaded>();
  loaded->handle = handle;
  link_map* object = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &object) != 0 || !object) {
    error = LoadErrorText(fullPath, dlerror());
    return false;  // closes it
  }
  loaded->object = object;
  (kind == LibraryKind::Builtin ? builtin_ : user_) = std::move(loaded);
  generation_ = NextGeneration();
  return true;
}

void FunctionLibraries::LoadDefault() {
  const std::string programDir = ExecutableDirectory();
  if (!programDir.empty()) Load(LibraryKind::Builtin, programDir + "Functions.so");
  const std::string user = UserLibraryPath(programDir);
  if (!user.empty() && IsFile(user)) Load(LibraryKind::User, user);
}

std::vector<std::string> FunctionLibraries::LoadErrors() const {
  std::vector<std::string> errors;
  for (const std::string& error : loadErrors_)
    if (!error.empty()) errors.push_back(error);
  return errors;
}

void FunctionLibraries::Unload(LibraryKind kind) {
  (kind == LibraryKind::Builtin ? builtin_ : user_).reset();
  generation_ = NextGeneration();
}

bool FunctionLibraries::IsLoaded(LibraryKind kind) const {
  return (kind == LibraryKind::Builtin ? builtin_ : user_) != nullptr;
}

LibraryFunction FunctionLibraries::Find(LibraryKind kind, std::string_view name) const {
  const auto& loaded = kind == LibraryKind::Builtin ? builtin_ : user_;
  if (!loaded || !IsFunctionName(name)) return nullptr;
  return loaded->Find(name);
}

Real FunctionLibraries::Call(LibraryFunction fn, const TFValue* args, std::size_t count,
                             bool& failed) {
  // The array as the libraries expect it: reference count and element count in the 8 bytes
  // before the first element, which is 16-byte aligned.
  constexpr std::size_t kPad = 8, kHeader = 8, kOnStack = 32;
  failed = false;
  if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    failed = true;
    return 0;
  }
  alignas(16) std::uint8_t local[kPad + kHeader + kOnStack * sizeof(TFValue)];
  std::vector<std::uint8_t> heap;
  std::uint8_t* block = local;
  if (count > kOnStack) {
    heap.resize(kPad + kHeader + count * sizeof(TFValue) + 16);
    const auto misalign = reinterpret_cast<std::uintptr_t>(heap.data()) % 16;
    block = heap.data() + (misalign ? 16 - misalign : 0);
  }
  TFValue* elements = nullptr;
  if (count > 0) {
    const std::int32_t header[2] = {1, static_cast<std::int32_t>(count)};
    std::memcpy(block + kPad, header, kHeader);
    elements = reinterpret_cast<TFValue*>(block + kPad + kHeader);
    std::memcpy(static_cast<void*>(elements), args, count * sizeof(TFValue));
  }
  // The flag is a byte of our own: a library that stores some other non-zero byte into it
  // still reads as a failure, without making the caller's bool invalid.
  alignas(bool) unsigned char flag = 0;
  const Real result = InvokeLibraryFunction(elements, reinterpret_cast<bool*>(&flag), fn);
  failed = flag != 0;
  return result;
}

Real InvokeLibraryFunction(TFValue* args, bool* failed, LibraryFunction fn) noexcept {
  try {
    return fn(args, failed);
  } catch (...) {
    // The library broke its contract; its value is undefined, and the program goes on.
    *reinterpret_cast<unsigned char*>(failed) = 1;
    return 0;
  }
}

}  // namespace zw
