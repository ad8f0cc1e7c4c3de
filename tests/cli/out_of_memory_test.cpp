// A command asked to hold more than the memory at hand ends with a message and exit 1, not
// with an abort. The address space is limited with ulimit; sanitizer builds reserve far more
// address space than any limit would leave them, so they skip.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace zw {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Runs `zeichwerk-cli ARGS` within 200 MB of address space; its exit code and stderr.
int RunLimited(const std::string& args, std::string& err) {
  const std::string errFile = ::testing::TempDir() + "zw_oom_stderr";
  const std::string command = "sh -c 'ulimit -v 200000; exec " + std::string(ZW_CLI_PATH) + " " +
                              args + "' >/dev/null 2>" + errFile;
  const int status = std::system(command.c_str());
  std::ifstream file(errFile);
  std::ostringstream text;
  text << file.rdbuf();
  err = text.str();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CliOutOfMemory, ACommandThatCannotHoldItsWorkSaysSoAndEndsWithOne) {
  if (kSanitized) GTEST_SKIP() << "sanitizers reserve more address space than the limit";
  std::string err;
  ASSERT_EQ(RunLimited("sample x --from 0 --to 1 --count 1000 --summary", err), 0) << err;
  EXPECT_EQ(RunLimited("sample x --from 0 --to 1 --count 10000000 --summary", err), 1);
  EXPECT_EQ(err, "zeichwerk-cli sample: Nicht genügend Arbeitsspeicher.\n");
}

}  // namespace
}  // namespace zw
