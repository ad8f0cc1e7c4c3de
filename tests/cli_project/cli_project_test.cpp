// zeichwerk-cli resave and dump, run as a user runs them.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "persistence/project_file.h"
#include "sample_documents.h"

namespace zw {
namespace {

struct CliRun {
  int exitCode;
  std::string out, err;
};

class CliProject : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::TempDir();
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);  // no settings file: built-in defaults
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  CliRun Cli(const std::string& args) {
    const std::string out = dir + "/stdout", err = dir + "/stderr";
    int status = std::system((std::string(ZW_CLI_PATH) + " " + args + " >" + out + " 2>" + err).c_str());
    auto text = [](const std::string& p) {
      test::Bytes b = test::ReadFile(p);
      return std::string(b.begin(), b.end());
    };
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text(out), text(err)};
  }
  std::string dir;
};

TEST_F(CliProject, ResaveGivesACanonicalFileBackByteForByte) {
  const std::string in = dir + "/in.plt", out = dir + "/out.plt";
  SaveProject(in, test::EverySection());
  CliRun run = Cli("resave " + in + " " + out);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(test::ReadFile(out), test::ReadFile(in));
}

TEST_F(CliProject, ResaveOfABrokenFileWritesNothing) {
  const std::string in = dir + "/in.plt", out = dir + "/out.plt";
  test::Bytes bytes = SaveProjectBytes(test::WorkedExample());
  bytes.resize(50);  // cut after the comments
  test::WriteFile(in, bytes);
  CliRun run = Cli("resave " + in + " " + out);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "zeichwerk-cli resave: " + in + ": Stream-Lesefehler\n");
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_EQ(Cli("resave " + in).exitCode, 2);
}

TEST_F(CliProject, DumpShowsTheDocumentAsJson) {
  const std::string in = dir + "/in.plt";
  SaveProject(in, test::EverySection());
  CliRun run = Cli("dump " + in);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (const char* piece : {"\"name\":\"a\",\"term\":\"x^2\",\"entryText\":\"x^2\",\"enabled\":true",
                            "\"A\":\"2\"", "\"midpoint\":[-40,70000]", "\"text\":\"Zeile 1\\r\\nZeile 2\"",
                            "\"editorOpen\":true", "\"frameCount\":2", "\"y\":\"ä\""})
    EXPECT_NE(run.out.find(piece), std::string::npos) << piece;
  EXPECT_EQ(run.out.find("\"frames\""), std::string::npos);

  run = Cli("dump --raw --frames " + in);
  EXPECT_NE(run.out.find("\"A\":{\"value\":\"2\",\"raw\":\"40008000000000000000\"}"), std::string::npos);
  EXPECT_NE(run.out.find("\"frames\":[{\"graphs\":{\"a\":[\"undefined\",0,0"), std::string::npos);

  EXPECT_EQ(Cli("dump --bogus " + in).exitCode, 2);
  run = Cli("dump " + dir + "/none.plt");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("kann nicht geöffnet werden"), std::string::npos);
}

}  // namespace
}  // namespace zw
