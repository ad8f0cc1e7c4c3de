// zeichwerk-cli table, run as a user runs it.
#include <gtest/gtest.h>

#include "persistence/project_file.h"
#include "temp_dir.h"

namespace zw {
namespace {

class CliTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);  // no settings file
    ProjectDocument doc;
    doc.Functions[0].Term = doc.Functions[0].EntryText = "x^2";
    doc.ValueTable.Expressions = {"a(x)", "1/x"};
    doc.ValueTable.XValues = {0, 1.5L};
    SaveProject(dir / "p.plt", doc);
  }
  int Cli(const std::string& args, std::string& out) {
    return test::RunCommand(std::string(ZW_CLI_PATH) + " table " + args + " 2>&1", out);
  }
  test::TempDir dir;
};

TEST_F(CliTable, WritesTheTextExportOnStdout) {
  std::string out;
  EXPECT_EQ(Cli(test::Quoted(dir / "p.plt"), out), 0);
  EXPECT_EQ(out, "x\ta(x)\t1/x\r\n0\t0\tnicht definiert\r\n1.5\t2.25\t0.666667\r\n");
  EXPECT_EQ(Cli("--separator ';' " + test::Quoted(dir / "p.plt"), out), 0);
  EXPECT_EQ(out, "x;a(x);1/x\r\n0;0;nicht definiert\r\n1.5;2.25;0.666667\r\n");
}

TEST_F(CliTable, WritesTheWorkbookWithNothingOnStdout) {
  std::string out;
  EXPECT_EQ(Cli(test::Quoted(dir / "p.plt") + " --xlsx " + test::Quoted(dir / "t.xlsx"), out), 0);
  EXPECT_EQ(out, "");
  EXPECT_EQ(test::XlsxCells(dir / "t.xlsx"),
            "Tabelle1|1|1|s|x\nTabelle1|1|2|s|a(x)\nTabelle1|1|3|s|1/x\n"
            "Tabelle1|2|1|n|0.0\nTabelle1|2|2|n|0.0\nTabelle1|2|3|s|nicht definiert\n"
            "Tabelle1|3|1|n|1.5\nTabelle1|3|2|n|2.25\nTabelle1|3|3|n|0.6666666666666666\n");
}

TEST_F(CliTable, ReportsBadUsageAndFilesThatFail) {
  struct Case {
    std::string args;
    int code;
    std::string start;
  };
  const std::string in = test::Quoted(dir / "p.plt");
  for (const Case& c : std::vector<Case>{
           {"", 2, "zeichwerk-cli table: IN.plt fehlt\nHilfe: 'zeichwerk-cli table --help'."},
           {in + " --separator ab", 2, "zeichwerk-cli table: --separator nimmt genau ein Zeichen"},
           {in + " --separator '\n'", 2, "zeichwerk-cli table: --separator nimmt genau ein Zeichen"},
           {in + " --separator '\r'", 2, "zeichwerk-cli table: --separator nimmt genau ein Zeichen"},
           {in + " --separator", 2, "zeichwerk-cli table: --separator braucht einen Wert"},
           {in + " --bogus", 2, "zeichwerk-cli table: unbekannte Option --bogus"},
           {test::Quoted(dir / "none.plt"), 1, "zeichwerk-cli table: " + (dir / "none.plt") + ": Datei"},
           {in + " --xlsx " + test::Quoted(dir / "no/t.xlsx"), 1, "zeichwerk-cli table: Datei \""},
           {"--help", 0, "usage: zeichwerk-cli table IN.plt"}}) {
    std::string out;
    EXPECT_EQ(Cli(c.args, out), c.code) << c.args;
    EXPECT_EQ(out.substr(0, c.start.size()), c.start) << c.args << ": " << out;
  }
}

}  // namespace
}  // namespace zw
