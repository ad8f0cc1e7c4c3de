// User libraries that break the contract, as the CLI meets them in its data home: a function
// that throws fails its call, and a library that does not load is a warning on stderr.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "persistence/project_file.h"

namespace zw::clitest {
namespace {

namespace fs = std::filesystem;

// MyFunctions.so in the data home for the life of the object.
class UserLibrary {
 public:
  explicit UserLibrary(const char* built) : path_(DataHome() + "/zeichwerk/MyFunctions.so") {
    fs::create_directories(fs::path(path_).parent_path());
    fs::copy_file(built, path_, fs::copy_options::overwrite_existing);
  }
  ~UserLibrary() { fs::remove(path_); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

TEST(CliLibraries, AThrowingFunctionIsUndefinedAndTheCommandGoesOn) {
  const UserLibrary library(ZW_BOOM_LIBRARY);
  const CliResult r =
      RunCli({"sample", "_Boom(x)", "--from", "0", "--to", "100", "--count", "100", "--summary"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // x = 0 .. 100 in 99 steps: the 30 values up to 30 are defined.
  EXPECT_NE(r.out.find("defined=30 "), std::string::npos) << r.out;
}

// Every command that evaluates warns once, the value table's too.
TEST(CliLibraries, ALibraryThatDoesNotLoadIsAWarningOnStderr) {
  const UserLibrary library(ZW_UNLOADABLE_LIBRARY);
  const std::string project = fs::path(library.Path()).parent_path().string() + "/tabelle.plt";
  ProjectDocument doc;
  doc.ValueTable.Expressions = {"x+1"};
  doc.ValueTable.XValues = {2};
  SaveProject(project, doc);
  const struct {
    std::vector<std::string> args;
    const char* out;
  } commands[] = {{{"eval", "2+3"}, "5\n"}, {{"table", project}, "x\tx+1\r\n2\t3\r\n"}};
  const std::string message =
      "zeichwerk-cli: Warnung: Die Funktionsbibliothek \"" + library.Path() +
      "\" kann nicht geladen werden. ";
  for (const auto& c : commands) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.exitCode, 0) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
    EXPECT_EQ(Occurrences(r.err, message), 1u) << c.args[0] << ": " << r.err;
    EXPECT_NE(r.err.find("ZwNowhereDefined"), std::string::npos) << r.err;  // the loader's reason
  }
  fs::remove(project);
}

TEST(CliLibraries, AMissingUserLibraryIsNoError) {
  const CliResult r = RunCli({"eval", "_Boom(1)"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "undefined\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace zw::clitest
