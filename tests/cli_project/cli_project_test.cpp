// zeichwerk-cli resave and dump, run as a user runs them.
#include <sys/stat.h>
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

  // launcher: a command put in front, such as "timeout 20 ".
  CliRun Cli(const std::string& args, const std::string& launcher = "") {
    const std::string out = dir + "/stdout", err = dir + "/stderr";
    int status = std::system((launcher + ZW_CLI_PATH + " " + args + " >" + out + " 2>" + err).c_str());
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

// A FIFO is neither read (which would block) nor replaced by a file, whichever command meets it.
TEST_F(CliProject, FifosAreRefusedAsInputAndAsTarget) {
  const std::string in = dir + "/in.plt", fifo = dir + "/p.plt", picture = dir + "/p.png";
  SaveProject(in, test::WorkedExample());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(picture.c_str(), 0600), 0);
  struct Case {
    std::string args;
    const char* message;
  };
  const Case cases[] = {
      {"dump " + fifo, "kann nicht geöffnet werden"},
      {"resave " + fifo + " " + dir + "/out.plt", "kann nicht geöffnet werden"},
      {"resave " + in + " " + fifo, "kann nicht erstellt werden"},
      {"render " + in + " " + picture, "kann nicht erstellt werden"},
  };
  for (const Case& c : cases) {
    // timeout: a command that blocks fails instead of hanging the suite
    const CliRun run = Cli(c.args, "timeout 20 ");
    EXPECT_EQ(run.exitCode, 1) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_fifo(picture));
  EXPECT_FALSE(std::filesystem::exists(dir + "/out.plt"));
}

// Beyond the file-size limit the write fails like on a full disk: a message, exit 1, and
// neither the file nor a temporary left, where the signal would end the tool silently.
TEST_F(CliProject, AFileSizeLimitIsReportedAndLeavesNothing) {
  const std::string in = dir + "/in.plt", out = dir + "/out.plt";
  SaveProject(in, test::EverySection());
  ASSERT_GT(std::filesystem::file_size(in), 2048u);
  const CliRun run = Cli("resave " + in + " " + out, "ulimit -f 1; ");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("kann nicht erstellt werden. Die Datei ist zu groß."), std::string::npos)
      << run.err;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_TRUE(entry.path().filename() == "in.plt" || entry.path().filename() == "stdout" ||
                entry.path().filename() == "stderr")
        << entry.path();
}

// Output cut short by a full disk is a failure with its reason, never exit 0.
TEST_F(CliProject, AFailedWriteToStdoutIsReported) {
  const std::string in = dir + "/in.plt";
  SaveProject(in, test::EverySection());
  for (const std::string& args :
       {"dump " + in, std::string("eval 1+2"), std::string("sample x --from 0 --to 1 --count 5"),
        std::string("sample x --from 0 --to 1 --count 5 --summary"), "table " + in}) {
    const std::string command = std::string(ZW_CLI_PATH) + " " + args + " >/dev/full 2>" + dir + "/err";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << args;
    const test::Bytes err = test::ReadFile(dir + "/err");
    const std::string name = args.substr(0, args.find(' '));
    EXPECT_EQ(std::string(err.begin(), err.end()),
              "zeichwerk-cli " + name + ": Schreiben auf die Standardausgabe fehlgeschlagen. " +
                  "Auf dem Datenträger ist kein Speicherplatz mehr frei.\n")
        << args;
  }
  const std::string batch = std::string("printf '0\\tx\\n' | ") + ZW_CLI_PATH +
                            " eval --batch >/dev/full 2>/dev/null";
  const int status = std::system(batch.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

// An empty name is told once, without an empty "NAME: " in front of the reason.
TEST_F(CliProject, AnEmptyNameIsToldWithoutADoubledColon) {
  const CliRun run = Cli("resave '' " + dir + "/out.plt");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.rfind("zeichwerk-cli resave: Datei \"\" kann nicht geöffnet werden. ", 0), 0u)
      << run.err;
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
