// The help forms of zeichwerk-cli and the lines its commands report failures with.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "persistence/project_file.h"

namespace zw::clitest {
namespace {

const char* const kCommands[] = {"eval", "sample", "resave", "dump", "render", "table", "collect",
                                 "analyse"};

// One line per command: its name, then what it does.
void ExpectCommandList(const std::string& text) {
  for (const char* command : kCommands)
    EXPECT_NE(text.find("\n  " + std::string(command) + " "), std::string::npos) << command;
}

TEST(CliHelp, ListsTheCommandsAndEachCommandsUsage) {
  for (const char* form : {"--help", "help"}) {
    const CliResult r = RunCli({form});
    EXPECT_EQ(r.exitCode, 0) << form;
    ExpectCommandList(r.out);
    EXPECT_EQ(r.err, "") << form;
  }
  const CliResult bare = RunCli({});
  EXPECT_EQ(bare.exitCode, 2);
  ExpectCommandList(bare.err);
  const CliResult unknown = RunCli({"plot"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.err.rfind("zeichwerk-cli: unbekannter Befehl 'plot'\n", 0), 0u);

  for (const char* command : kCommands) {
    const CliResult r = RunCli({command, "--help"});
    EXPECT_EQ(r.exitCode, 0) << command;
    EXPECT_EQ(r.out.rfind("usage: zeichwerk-cli " + std::string(command) + " ", 0), 0u)
        << command << ": " << r.out;
  }
}

TEST(CliHelp, FailuresNameTheirCommandAndTheReasonInGerman) {
  const std::string dir = ScratchDirectory() + "/failures";
  std::filesystem::create_directories(dir);
  const std::string project = dir + "/p.plt";
  SaveProject(project, ProjectDocument{});
  const std::string missing = dir + "/missing.plt";
  const std::string noFile = "Die Datei oder der Ordner existiert nicht.";
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"resave", missing, dir + "/out.plt"},
       "zeichwerk-cli resave: " + missing + ": Datei \"" + missing +
           "\" kann nicht geöffnet werden. " + noFile},
      // A save into a folder that does not exist.
      {{"resave", project, dir + "/none/out.plt"},
       "zeichwerk-cli resave: Datei \"" + dir + "/none/out.plt\" kann nicht erstellt werden. " +
           noFile},
      {{"dump", missing}, "zeichwerk-cli dump: " + missing + ": Datei \""},
      {{"render", missing, dir + "/out.png"}, "zeichwerk-cli render: " + missing + ": Datei \""},
      {{"render", project, dir + "/none/out.png"},
       "zeichwerk-cli render: Datei \"" + dir + "/none/out.png\" kann nicht erstellt werden. " +
           noFile},
      {{"table", missing}, "zeichwerk-cli table: "},
      {{"collect", missing, "Welle", dir + "/out.plt"}, "zeichwerk-cli collect: "},
      {{"eval", "--project", missing, "1"}, "zeichwerk-cli eval: "},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.exitCode, 1) << c.args[0];
    EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zw::clitest
