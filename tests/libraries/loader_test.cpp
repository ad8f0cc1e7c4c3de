// Loading, lookup restricted to the library's own functions, and the call contract.
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "library_test_support.h"
#include "platform/executable_directory.h"

// Compiled as C from header_c_check.c.
extern "C" long double zw_c_header_check(void* args, bool* failed);

namespace zw {
namespace {

using testing::Arg;
using testing::Builtin;
using testing::CallBuiltin;
using testing::kNone;

TEST(LibraryLoader, MissingOrRelativePathLeavesTheHandleEmpty) {
  FunctionLibraries libraries;
  for (const char* path : {"/nonexistent/Functions.so", "Functions.so", "./Functions.so", ""}) {
    EXPECT_FALSE(libraries.Load(LibraryKind::Builtin, path)) << path;
    EXPECT_FALSE(libraries.IsLoaded(LibraryKind::Builtin));
    EXPECT_EQ(libraries.Find(LibraryKind::Builtin, "Sin"), nullptr);
  }
  EXPECT_EQ(libraries.Find(LibraryKind::User, "F1"), nullptr);
}

TEST(LibraryLoader, FindsOnlyFunctionsDefinedInTheLibraryItself) {
  // dlsym on the same library does reach these through its dependencies.
  void* handle = dlopen(ZW_BUILTIN_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr);
  for (const char* name : {"exit", "system", "free", "malloc", "printf", "dlopen", "sinl"}) {
    EXPECT_NE(dlsym(handle, name), nullptr) << name;
    EXPECT_EQ(Builtin().Find(LibraryKind::Builtin, name), nullptr) << name;
  }
  dlclose(handle);
  // Internal names of the library are not exported at all.
  EXPECT_EQ(Builtin().Find(LibraryKind::Builtin, "zw_builtin_Sin"), nullptr);
  EXPECT_NE(Builtin().Find(LibraryKind::Builtin, "Sin"), nullptr);
}

TEST(LibraryLoader, NamesAreExactAndMadeOfLettersDigitsUnderscores) {
  const auto& libs = Builtin();
  EXPECT_NE(libs.Find(LibraryKind::Builtin, "ArcSin"), nullptr);
  for (const char* name : {"SIN", "Arcsin", "Sin ", " Sin", "Si-n", "Sin(", "Sin@GLIBC", "",
                           "Sin\xC3\xA4", "../Sin", "Sin.so"})
    EXPECT_EQ(libs.Find(LibraryKind::Builtin, name), nullptr) << name;
  EXPECT_EQ(libs.Find(LibraryKind::Builtin, std::string_view("Sin\0x", 5)), nullptr);
  EXPECT_EQ(libs.Find(LibraryKind::Builtin, std::string(100000, 'a')), nullptr);
}

TEST(LibraryLoader, LookupIsStableAcrossRepeatsAndReloads) {
  FunctionLibraries libraries;
  ASSERT_TRUE(libraries.Load(LibraryKind::Builtin, ZW_BUILTIN_LIBRARY));
  const LibraryFunction first = libraries.Find(LibraryKind::Builtin, "Cos");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(libraries.Find(LibraryKind::Builtin, "Cos"), first);
  EXPECT_EQ(libraries.Find(LibraryKind::Builtin, "NoSuchFunction"), nullptr);
  EXPECT_EQ(libraries.Find(LibraryKind::Builtin, "NoSuchFunction"), nullptr);
  // More distinct names than the cache keeps: the known ones are still found afterwards.
  for (int i = 0; i < 10000; ++i)
    EXPECT_EQ(libraries.Find(LibraryKind::Builtin, "Garbage" + std::to_string(i)), nullptr);
  EXPECT_NE(libraries.Find(LibraryKind::Builtin, "Cos"), nullptr);
  libraries.Unload(LibraryKind::Builtin);
  EXPECT_FALSE(libraries.IsLoaded(LibraryKind::Builtin));
  EXPECT_EQ(libraries.Find(LibraryKind::Builtin, "Cos"), nullptr);
  ASSERT_TRUE(libraries.Load(LibraryKind::Builtin, ZW_BUILTIN_LIBRARY));
  EXPECT_NE(libraries.Find(LibraryKind::Builtin, "Cos"), nullptr);
}

TEST(LibraryLoader, ConcurrentLookupsAndCallsAgree) {
  FunctionLibraries libraries;
  ASSERT_TRUE(libraries.Load(LibraryKind::Builtin, ZW_BUILTIN_LIBRARY));
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 3000; ++i) {
        if (libraries.Find(LibraryKind::Builtin, "Name" + std::to_string(t * 3000 + i)))
          ++wrong;
        const LibraryFunction fn = libraries.Find(LibraryKind::Builtin, i % 2 ? "Abs" : "abs");
        if (!fn) {
          ++wrong;
          continue;
        }
        const auto values = testing::Values({-static_cast<Real>(i)});
        bool failed = true;
        if (FunctionLibraries::Call(fn, values.data(), 1, failed) != i || failed) ++wrong;
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Inspects the array it receives: count word, reference count, alignment, the elements.
struct Probe {
  static inline std::int32_t count = -1, references = -1;
  static inline bool aligned = false, flagFalseOnEntry = false, nullArray = false;
  static inline std::vector<Real> seen;
  static inline unsigned char flagByte = 0;
  static long double Fn(TFValue* args, bool* failed) {
    nullArray = args == nullptr;
    count = references = -1;
    seen.clear();
    if (args) {
      std::memcpy(&count, reinterpret_cast<unsigned char*>(args) - 4, 4);
      std::memcpy(&references, reinterpret_cast<unsigned char*>(args) - 8, 4);
      aligned = reinterpret_cast<std::uintptr_t>(args) % 16 == 0;
      for (int i = 0; i < count; ++i) {
        seen.push_back(args[i].None ? -1 : ArgumentValue(args[i]));
        SetArgument(args[i], 999, false);  // the caller's array stays as it was
      }
    }
    unsigned char entry;
    std::memcpy(&entry, failed, 1);
    flagFalseOnEntry = entry == 0;
    std::memcpy(failed, &flagByte, 1);
    return 42;
  }
};

TEST(LibraryCall, BuildsTheContractArray) {
  for (std::size_t n : {0u, 1u, 3u, 32u, 33u, 200u}) {
    std::vector<Arg> args;
    for (std::size_t i = 0; i < n; ++i) args.push_back(i == 1 ? kNone : Arg(Real(i) + 0.5L));
    const auto values = testing::Values(args);
    bool failed = true;
    Probe::flagByte = 0;
    EXPECT_EQ(FunctionLibraries::Call(Probe::Fn, n ? values.data() : nullptr, n, failed), 42);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(Probe::flagFalseOnEntry);
    EXPECT_EQ(Probe::nullArray, n == 0) << n;
    if (n == 0) continue;
    EXPECT_EQ(Probe::count, static_cast<std::int32_t>(n));
    EXPECT_EQ(Probe::references, 1);
    EXPECT_TRUE(Probe::aligned) << n;
    ASSERT_EQ(Probe::seen.size(), n);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(Probe::seen[i], i == 1 ? -1 : Real(i) + 0.5L);
    for (std::size_t i = 0; i < n; ++i) EXPECT_EQ(ArgumentValue(values[i]), args[i].value);
  }
}

TEST(LibraryCall, AnyNonZeroFlagByteIsAFailure) {
  for (unsigned char byte : {1, 2, 0xFF}) {
    Probe::flagByte = byte;
    bool failed = false;
    FunctionLibraries::Call(Probe::Fn, nullptr, 0, failed);
    EXPECT_TRUE(failed) << int(byte);
  }
  Probe::flagByte = 0;
}

TEST(LibraryCall, PublicHeaderInCMatchesTheEngineLayout) {
  const auto fn = reinterpret_cast<LibraryFunction>(&zw_c_header_check);
  const auto values = testing::Values({Arg(-2.75L)});
  bool failed = true;
  EXPECT_EQ(FunctionLibraries::Call(fn, values.data(), 1, failed), -2.75L);
  EXPECT_FALSE(failed);
  const auto undefined = testing::Values({kNone});
  FunctionLibraries::Call(fn, undefined.data(), 1, failed);
  EXPECT_TRUE(failed);
}

// LoadDefault: Functions.so beside the executable (the test runs from bin/ of the build),
// MyFunctions.so beside it or from the user's data directory, never from the current one.
class DefaultLocations : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("zw_libs_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_);
    SaveVariable("XDG_DATA_HOME", savedXdg_);
    SaveVariable("HOME", savedHome_);
    previousDir_ = std::filesystem::current_path();
  }
  void TearDown() override {
    std::filesystem::current_path(previousDir_);
    RestoreVariable("XDG_DATA_HOME", savedXdg_);
    RestoreVariable("HOME", savedHome_);
    std::filesystem::remove_all(root_);
  }
  // A copy of the example library at dir/zeichwerk/MyFunctions.so (or dir/MyFunctions.so).
  void PlaceUserLibrary(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(ZW_EXAMPLE_LIBRARY, dir / "MyFunctions.so",
                               std::filesystem::copy_options::overwrite_existing);
  }
  static void SaveVariable(const char* name, std::optional<std::string>& saved) {
    const char* v = getenv(name);
    saved = v ? std::optional<std::string>(v) : std::nullopt;
  }
  static void RestoreVariable(const char* name, const std::optional<std::string>& saved) {
    if (saved) setenv(name, saved->c_str(), 1);
    else unsetenv(name);
  }
  std::filesystem::path root_, previousDir_;
  std::optional<std::string> savedXdg_, savedHome_;
};

TEST_F(DefaultLocations, BuiltinBesideTheProgramAndUserFromXdgDataHome) {
  ASSERT_TRUE(std::filesystem::exists(ExecutableDirectory() + "Functions.so"));
  ASSERT_FALSE(std::filesystem::exists(ExecutableDirectory() + "MyFunctions.so"));
  PlaceUserLibrary(root_ / "data" / "zeichwerk");
  setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
  setenv("HOME", (root_ / "home").c_str(), 1);
  FunctionLibraries libraries;
  libraries.LoadDefault();
  EXPECT_TRUE(libraries.IsLoaded(LibraryKind::Builtin));
  EXPECT_TRUE(libraries.IsLoaded(LibraryKind::User));
  EXPECT_NE(libraries.Find(LibraryKind::User, "F1"), nullptr);
}

TEST_F(DefaultLocations, UserFromHomeWhenXdgDataHomeIsUnsetOrRelative) {
  PlaceUserLibrary(root_ / "home" / ".local" / "share" / "zeichwerk");
  setenv("HOME", (root_ / "home").c_str(), 1);
  for (bool relative : {false, true}) {
    if (relative) setenv("XDG_DATA_HOME", "data", 1);
    else unsetenv("XDG_DATA_HOME");
    FunctionLibraries libraries;
    libraries.LoadDefault();
    EXPECT_TRUE(libraries.IsLoaded(LibraryKind::User)) << relative;
  }
}

TEST_F(DefaultLocations, NeverFromTheCurrentDirectory) {
  PlaceUserLibrary(root_ / "cwd");
  PlaceUserLibrary(root_ / "cwd" / "data" / "zeichwerk");
  PlaceUserLibrary(root_ / "cwd" / "zeichwerk");
  std::filesystem::current_path(root_ / "cwd");
  setenv("XDG_DATA_HOME", "data", 1);  // relative: ignored
  setenv("HOME", "", 1);
  FunctionLibraries libraries;
  libraries.LoadDefault();
  EXPECT_TRUE(libraries.IsLoaded(LibraryKind::Builtin));
  EXPECT_FALSE(libraries.IsLoaded(LibraryKind::User));
}

}  // namespace
}  // namespace zw
