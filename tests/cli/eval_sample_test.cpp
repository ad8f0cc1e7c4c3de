#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "persistence/project_file.h"

namespace zw::clitest {
namespace {

std::string Spelled(const std::vector<std::string>& args) {
  std::string call;
  for (const std::string& a : args) call += a + ' ';
  return call;
}

struct Invocation {
  std::vector<std::string> args;
  std::string out;
};

void ExpectOutputs(const std::vector<Invocation>& cases) {
  for (const Invocation& c : cases) {
    const CliResult r = RunCli(c.args);
    EXPECT_EQ(r.exitCode, 0) << Spelled(c.args) << r.err;
    EXPECT_EQ(r.out, c.out) << Spelled(c.args);
  }
}

TEST(CliEval, PrintsTheValueInTheGeneralFormatOrUndefined) {
  ExpectOutputs({
      {{"eval", "2+3*4"}, "14\n"},
      {{"eval", "0.1+0.2"}, "0.3\n"},
      {{"eval", "2/3"}, "0.666666666666667\n"},
      {{"eval", "15.E19"}, "1.5E20\n"},
      {{"eval", "1/100000"}, "1E-5\n"},
      {{"eval", "1/0"}, "undefined\n"},
      {{"eval", "2 ^ 3"}, "undefined\n"},
      {{"eval", "--x", "3", "-x^2"}, "-9\n"},
      {{"eval", "--", "--2"}, "2\n"},
      {{"eval", "--raw", "1"}, "3fff8000000000000000\n"},
      {{"eval", "--raw", "-2"}, "c0008000000000000000\n"},
      {{"eval", "0.5", "--raw"}, "3ffe8000000000000000\n"},
      {{"eval", "--raw", "1/0"}, "undefined\n"},
  });
}

TEST(CliEval, LoadsTheBuiltInLibraryFromBesideTheProgram) {
  ExpectOutputs({
      {{"eval", "2pi"}, "6.28318530717959\n"},
      {{"eval", "--raw", "pi"}, "4000c90fdaa22168c235\n"},
      {{"eval", "--constant", "A=sqrt(16)", "A"}, "4\n"},
      {{"eval", "sqrt(-1)"}, "undefined\n"},
  });
}

TEST(CliEval, ContextOptionsApplyInOrder) {
  ExpectOutputs({
      // Constants see the constants before them; x may use them too.
      {{"eval", "--constant", "A=2", "--constant", "B=A*3", "B+A"}, "8\n"},
      {{"eval", "--constant", "A=4", "--x", "A+1", "x"}, "5\n"},
      {{"eval", "--constant", "A=1", "--constant", "A=7", "A"}, "7\n"},
      // Functions, also calling each other.
      {{"eval", "--function", "f=x^2", "--x", "3", "f(x)+1"}, "10\n"},
      {{"eval", "--function", "f=x^2", "--function", "g=f(x)*2", "g(3)"}, "18\n"},
      {{"eval", "--function", "f=x+1", "--function", "f=x+2", "f(0)"}, "2\n"},
      // A family takes its parameter as the second argument.
      {{"eval", "--function", "f=x*k", "--family", "f=k:1:3:1", "f(2,5)"}, "10\n"},
      {{"eval", "--function", "f=x*k", "f(2,5)"}, "undefined\n"},
      {{"eval", "--constant", "T=2", "--family", "f=k:T:2*T:T/4", "--function", "f=k", "f(0,1)"},
       "1\n"},
      // The family parameter of the top-level evaluation, in either case.
      {{"eval", "--param", "k=9", "--x", "1", "k+K+x"}, "19\n"},
      {{"eval", "--constant", "K=4", "K"}, "4\n"},
  });
}

// A project with f = x^2 + A, A = 1 and g a family in k from 1 to 3.
std::string WriteProject() {
  ProjectDocument doc;
  doc.Functions[5].Term = doc.Functions[5].EntryText = "x^2+A";
  doc.Functions[5].Enabled = true;
  doc.Functions[6].Term = doc.Functions[6].EntryText = "k*x";
  doc.Functions[6].Family = FunctionFamily{true, 'k', 1, 3, 1};
  doc.Constants[0] = 1;
  const std::string path = ScratchDirectory() + "/zw_cli_context.plt";
  SaveProject(path, doc);
  return path;
}

TEST(CliEval, ProjectLoadsFirstAndOptionsApplyOnTop) {
  const std::string project = WriteProject();
  ExpectOutputs({
      {{"eval", "--project", project, "f(2)+g(2,5)"}, "15\n"},
      {{"eval", "--project", project, "--constant", "A=3", "f(2)"}, "7\n"},
      {{"eval", "--constant", "A=3", "--project", project, "f(2)"}, "7\n"},
      {{"eval", "--project", project, "--function", "f=x", "f(2)"}, "2\n"},
  });

  const std::string garbage = ScratchDirectory() + "/zw_cli_garbage.plt";
  std::ofstream(garbage, std::ios::binary) << "not a project";
  for (const std::string& path : {garbage, ScratchDirectory() + "/zw_cli_missing.plt"}) {
    const CliResult r = RunCli({"eval", "--project", path, "1"});
    EXPECT_EQ(r.exitCode, 1) << path;
    EXPECT_EQ(r.out, "") << path;
    EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
  }
  std::remove(project.c_str());
  std::remove(garbage.c_str());
}

TEST(CliEval, BadUsageExitsWithTwoAndAMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {"eval"},
      {"eval", "1", "2"},
      {"eval", "--batch", "1"},
      {"eval", "--frobnicate", "1"},
      {"eval", "--x"},
      {"eval", "--x", "1/0", "1"},
      {"eval", "--constant", "X=1", "1"},
      {"eval", "--constant", "x=1", "1"},
      {"eval", "--constant", "a=1", "1"},  // constants are upper case, functions lower
      {"eval", "--function", "A=x", "1"},
      {"eval", "--family", "F=k:1:3:1", "1"},
      {"eval", "--constant", "7=1", "1"},
      {"eval", "--constant", "AB=1", "1"},
      {"eval", "--constant", "A", "1"},
      {"eval", "--constant", "A=1/0", "1"},
      {"eval", "--function", "1=x", "1"},
      {"eval", "--function", "=x", "1"},
      {"eval", "--family", "f=x:1:3:1", "1"},
      {"eval", "--family", "f=k:1:3", "1"},
      {"eval", "--family", "f=k:3:1:1", "1"},
      {"eval", "--family", "f=k:1:3:0", "1"},
      {"eval", "--family", "f=kk:1:3:1", "1"},
      {"eval", "--param", "x=1", "1"},
      {"eval", "--param", "k=", "1"},
      {"sample", "x"},
      {"sample", "--from", "0", "--to", "1", "--count", "3"},
      {"sample", "x", "--from", "0", "--to", "1"},
      {"sample", "x", "--from", "0", "--to", "1", "--count", "0"},
      {"sample", "x", "--from", "0", "--to", "1", "--count", "2.5"},
      {"sample", "x", "--from", "0", "--to", "1", "--count", "-3"},
      {"sample", "x", "--from", "0", "--to", "1", "--count", "99999999999999999999"},
      {"sample", "x", "--from", "1/0", "--to", "1", "--count", "3"},
      {"sample", "x", "--from", "0", "--to", "Exp(11357)", "--count", "3"},  // infinite
      // both ends finite, their difference not: x_1 would be infinite
      {"sample", "x", "--from", "-Exp(11356)", "--to", "Exp(11356)", "--count", "3"},
      {"sample", "x", "--from", "0", "--to", "1", "--count"},
  };
  for (const std::vector<std::string>& args : cases) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 2) << Spelled(args);
    EXPECT_EQ(r.out, "") << Spelled(args);
    EXPECT_EQ(r.err.rfind("zeichwerk-cli " + args[0] + ": ", 0), 0u) << Spelled(args) << r.err;
  }
}

TEST(CliEval, BatchAnswersEveryLine) {
  const std::string input =
      "1\tx^2\n"
      "2\t1/0\n"
      "abc\tx\n"  // no number before the tab
      "3 \tx\n"   // nor with a blank after it
      "no tab\n"
      "\n"
      "-2.5\t2x\r\n"
      "+.5\tx\n"
      "7.\tx\n"
      "4\tx";  // last line without its newline
  const CliResult r = RunCli({"eval", "--constant", "A=10", "--batch"}, input);
  EXPECT_EQ(r.exitCode, 1);  // lines without a number before the tab
  EXPECT_EQ(r.out, "1\nundefined\nundefined\nundefined\nundefined\nundefined\n-5\n0.5\n7\n4\n");

  // Only these lines' values are undefined: the exit code stays 0.
  const CliResult raw = RunCli({"eval", "--raw", "--batch"}, "0\t1\n0\t1/0\n");
  EXPECT_EQ(raw.exitCode, 0);
  EXPECT_EQ(raw.out, "3fff8000000000000000\nundefined\n");
  EXPECT_EQ(RunCli({"eval", "--batch"}, "").out, "");
}

TEST(CliEval, BatchXIsADecimalNumberReadAsTermsReadIt) {
  // Anything but sign, digits and one point is no X, whatever strtold would make of it.
  for (const char* x : {"nan", "inf", "-inf", "0x1p3", "1e3", "1e5000", "1.2.3", "--1", "+", ".",
                        " 1", "1,5"}) {
    const CliResult r = RunCli({"eval", "--batch"}, std::string(x) + "\tx\n");
    EXPECT_EQ(r.exitCode, 1) << x;
    EXPECT_EQ(r.out, "undefined\n") << x;
  }
  // An X gives x the very bits the same digits give in a term (for the first two these are
  // not the bits of the correctly rounded value).
  const std::string digits = "0.3333333333333333333333333\n-9.87654321987654321987654321\n0.1\n"
                             "18446744073709551617\n" + std::string(4940, '9') + "\n";
  std::string batch, expected;
  for (std::size_t start = 0, end; (end = digits.find('\n', start)) != std::string::npos;
       start = end + 1) {
    const std::string x = digits.substr(start, end - start);
    batch += x + "\tx\n";
    expected += RunCli({"eval", "--raw", x}).out;
  }
  const CliResult r = RunCli({"eval", "--raw", "--batch"}, batch);
  EXPECT_EQ(r.exitCode, 1);  // the 4940 nines overflow: that line has no X
  EXPECT_EQ(r.out, expected.substr(0, expected.rfind('\n', expected.size() - 2) + 1) +
                       "undefined\n");
}

TEST(CliEval, TenThousandBatchLines) {
  std::string input, expected;
  for (int i = 0; i < 10000; ++i) {
    input += std::to_string(i) + "\tx^2-" + std::to_string(i) + "x\n";
    expected += "0\n";
  }
  const CliResult r = RunCli({"eval", "--batch"}, input);
  ASSERT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, expected);
}

TEST(CliSample, SamplesEvenlyAndSums) {
  ExpectOutputs({
      {{"sample", "x^2", "--from", "0", "--to", "1", "--count", "5"},
       "0\t0\n0.25\t0.0625\n0.5\t0.25\n0.75\t0.5625\n1\t1\n"},
      {{"sample", "1/x", "--from", "-1", "--to", "1", "--count", "3"},
       "-1\t-1\n0\tundefined\n1\t1\n"},
      {{"sample", "--constant", "A=2", "x*A", "--from", "A", "--to", "0", "--count", "1"}, "2\t4\n"},
      {{"sample", "x", "--from", "0", "--to", "1", "--count", "4"},
       "0\t0\n0.333333333333333\t0.333333333333333\n0.666666666666667\t0.666666666666667\n1\t1\n"},
      {{"sample", "x^2", "--from", "0", "--to", "1", "--count", "5", "--summary"},
       "defined=5 sum=1.875\n"},
      {{"sample", "1/x", "--summary", "--from", "-1", "--to", "1", "--count", "3"},
       "defined=2 sum=0\n"},
      {{"sample", "--function", "f=x*k", "--family", "f=k:1:2:1", "--param", "p=3", "f(x,p)",
        "--from", "1", "--to", "2", "--count", "2"},
       "1\t3\n2\t6\n"},
  });
}

TEST(CliSample, AThousandSamplesAddUp) {
  // 0 + 1 + ... + 999 through one bulk evaluation.
  const CliResult r =
      RunCli({"sample", "x", "--from", "0", "--to", "999", "--count", "1000", "--summary"});
  EXPECT_EQ(r.out, "defined=1000 sum=499500\n");
}

}  // namespace
}  // namespace zw::clitest
