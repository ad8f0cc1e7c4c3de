// zeichwerk-cli analyse run as a user runs it: the JSON object (read back with Python's json
// module), families, intersections, the default range and the refusals.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "persistence/project_file.h"

namespace zw::clitest {
namespace {

class CliAnalyse : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectDocument doc;
    const char* const terms[] = {"x^3-x", "x+1", "x^2-p", "", "Sqrt(x)-1"};
    for (int s = 0; s < 5; ++s) doc.Functions[s].Term = doc.Functions[s].EntryText = terms[s];
    doc.Functions[2].Family = {true, 'p', 1, 2, 1};
    SaveProject(project_, doc);
  }
  void TearDown() override {
    std::remove(project_.c_str());
    rmdir(folder_.c_str());
  }

  // The answer of a Python expression over the JSON the command printed (as `d`).
  std::string Read(const std::vector<std::string>& args, const std::string& expression) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string json = Scratch("out.json"), script = Scratch("read.py");
    std::ofstream(json) << r.out;
    std::ofstream(script) << "import json\nd = json.load(open('" << json << "'))\nprint(" << expression
                          << ")\n";
    const std::string command = "/usr/bin/python3 " + script;
    std::string answer;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (std::fgets(buffer, sizeof buffer, pipe)) answer += buffer;
      pclose(pipe);
    }
    std::remove(json.c_str());
    std::remove(script.c_str());
    return answer;
  }

  // A folder of its own per test: several suites run at the same time.
  static std::string NewFolder() {
    std::string name = testing::TempDir() + "zw_analyse_XXXXXX";
    return mkdtemp(name.data()) != nullptr ? name : testing::TempDir();
  }
  std::string Scratch(const char* name) const { return folder_ + "/" + name; }
  const std::string folder_ = NewFolder();
  const std::string project_ = Scratch("p.plt");
};

TEST_F(CliAnalyse, PrintsEveryResultAsTextAndRawBytes) {
  const std::vector<std::string> args = {"analyse", project_, "a", "--from", "-2", "--to", "2"};
  EXPECT_EQ(Read(args, "d['function'], d['term'], d['from']['text'], d['to']['raw']"),
            "a x^3-x -2 40008000000000000000\n");
  EXPECT_EQ(Read(args, "[p['x']['text'] for p in d['zeros']]"), "['-1', '0', '1']\n");
  EXPECT_EQ(Read(args, "[p['x']['raw'] for p in d['zeros']]"),
            "['bfff8000000000000000', '00000000000000000000', '3fff8000000000000000']\n");
  EXPECT_EQ(Read(args, "[p['x']['text'] for p in d['maxima'] + d['minima'] + d['inflections']]"),
            "['-0.577350269189626', '0.577350269189626', '0']\n");
  EXPECT_EQ(Read(args, "d['area']['absolute']['text'], d['undefined'], 'intersections' in d"),
            "5 [] False\n");
}

TEST_F(CliAnalyse, IntersectionsFamiliesAndUndefinedStretches) {
  EXPECT_EQ(Read({"analyse", project_, "a", "--with", "b", "--from", "-2", "--to", "2"},
                 "[p['x']['text'] for p in d['intersections']]"),
            "['-1', '-0.618033988749895', '1.61803398874989']\n");
  EXPECT_EQ(Read({"analyse", project_, "c", "--from", "-3", "--to", "3"},
                 "[(m['parameter']['text'], [p['x']['text'] for p in m['zeros']]) "
                 "for m in d['members']], 'zeros' in d"),
            "[('1', ['-1', '1']), ('2', ['-1.4142135623731', '1.4142135623731'])] False\n");
  // The default range is the visible one: 600 pixels at 50 per unit around the middle.
  EXPECT_EQ(Read({"analyse", project_, "e"},
                 "d['from']['text'], d['to']['text'], len(d['undefined']), d['area'], "
                 "[p['x']['text'] for p in d['zeros']]"),
            "-6 6 1 None ['1']\n");
}

TEST_F(CliAnalyse, RefusesBadUsageAndUnreadableFiles) {
  struct Case {
    std::vector<std::string> args;
    int code;
  };
  const std::vector<Case> cases = {
      {{"analyse", project_}, 2},
      {{"analyse", project_, "1"}, 2},
      {{"analyse", project_, "d"}, 2},  // empty term
      {{"analyse", project_, "a", "--with", "d"}, 2},
      {{"analyse", project_, "a", "--from", "2", "--to", "1"}, 2},
      {{"analyse", project_, "a", "--from", "1", "--to", "1"}, 2},
      {{"analyse", project_, "a", "--from", "1/0"}, 2},
      {{"analyse", project_, "a", "--to", "10^5000"}, 2},
      {{"analyse", project_, "a", "--bogus"}, 2},
      {{"analyse", Scratch("missing.plt"), "a"}, 1},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.exitCode, c.code) << c.args.back() << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.args.back();
    EXPECT_EQ(r.err.rfind("zeichwerk-cli analyse: ", 0), 0u) << r.err;
  }
}

}  // namespace
}  // namespace zw::clitest
