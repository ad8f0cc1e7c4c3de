// The text and spreadsheet exports: the text byte for byte, the workbook read back by an
// independent reader, and failures that leave the old file as it was.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "persistence/file_error.h"
#include "temp_dir.h"
#include "tools/value_table_export.h"

namespace zw {
namespace {

class ExportTest : public ::testing::Test {
 protected:
  void Fill(std::vector<std::string> heads, std::vector<Real> xs) {
    doc.ValueTable.Expressions = std::move(heads);
    doc.ValueTable.XValues = std::move(xs);
  }
  void WriteText(const std::string& path, const std::string& separator) {
    WriteValueTableText(path, table.Contents(), table.CellTexts(), separator);
  }
  ProjectDocument doc;
  ValueTable table{doc, nullptr};
  test::TempDir dir;
};

TEST_F(ExportTest, TextWithSemicolonsIsExact) {
  Fill({"x^2", "1/x"}, {-0.5L, 0, 1.0L / 3});
  WriteText(dir / "t.txt", ";");
  EXPECT_EQ(test::ReadText(dir / "t.txt"),
            "x;x^2;1/x\r\n"
            "-0.5;0.25;-2\r\n"
            "0;0;nicht definiert\r\n"
            "0.333333;0.111111;3\r\n");
}

TEST_F(ExportTest, TextWithoutValueColumnsListsTheXValuesAndKeepsUtf8) {
  Fill({}, {1, 2});
  EXPECT_EQ(ValueTableText(table.Contents(), table.CellTexts(), "\t"), "x\r\n1\r\n2\r\n");
  Fill({"x"}, {1});
  EXPECT_EQ(ValueTableText(table.Contents(), table.CellTexts(), "§"), "x§x\r\n1§1\r\n");
}

TEST_F(ExportTest, WorkbookHoldsStringHeadsNumbersAndUndefinedTexts) {
  // "=1" and "-x" stay texts; 2.5E600 does not fit a spreadsheet number and is written as text.
  Fill({"1/x", "=1", "-x", "x*10^600"}, {0, 2.5L});
  WriteValueTableXlsx(dir / "t.xlsx", table);
  EXPECT_EQ(test::XlsxCells(dir / "t.xlsx"),
            "Tabelle1|1|1|s|x\n"
            "Tabelle1|1|2|s|1/x\n"
            "Tabelle1|1|3|s|=1\n"
            "Tabelle1|1|4|s|-x\n"
            "Tabelle1|1|5|s|x*10^600\n"
            "Tabelle1|2|1|n|0.0\n"
            "Tabelle1|2|2|s|nicht definiert\n"
            "Tabelle1|2|3|s|nicht definiert\n"
            "Tabelle1|2|4|n|0.0\n"
            "Tabelle1|2|5|n|0.0\n"
            "Tabelle1|3|1|n|2.5\n"
            "Tabelle1|3|2|n|0.4\n"
            "Tabelle1|3|3|s|nicht definiert\n"
            "Tabelle1|3|4|n|-2.5\n"
            "Tabelle1|3|5|s|2.5E600\n");
}

// The workbook's scratch file in $TMPDIR is unnamed: nothing stays there, and the leftovers
// of an earlier writer that was killed go.
TEST_F(ExportTest, TheWorkbooksScratchFileLeavesNothingInTmpdir) {
  test::TempDir scratch;
  const char* previous = std::getenv("TMPDIR");
  const std::string kept = previous ? previous : "";
  ::setenv("TMPDIR", scratch.Path().c_str(), 1);
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  test::WriteText(scratch / (".zeichwerk-xlsx.zw-" + std::to_string(ended) + "-a1B2c3"), "stale");
  Fill({"x^2"}, {1, 2});
  WriteValueTableXlsx(dir / "t.xlsx", table);
  if (previous) ::setenv("TMPDIR", kept.c_str(), 1);
  else ::unsetenv("TMPDIR");
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path()));
  EXPECT_NE(test::XlsxCells(dir / "t.xlsx").find("Tabelle1|3|2|n|4.0"), std::string::npos);
}

using test::FileSizeLimit;

TEST_F(ExportTest, FailedWritesLeaveTheOldFileAndNoTemporary) {
  Fill({"x", "x^2", "x^3"}, {});
  ASSERT_FALSE(table.AddXRange("1", "3000", "1"));
  for (const char* name : {"t.txt", "t.xlsx"}) {
    const std::string path = dir / name;
    test::WriteText(path, "old");
    {
      FileSizeLimit limit(2000);
      try {
        if (std::string(name) == "t.txt")
          WriteText(path, "\t");
        else
          WriteValueTableXlsx(path, table);
        ADD_FAILURE() << name << " was written";
      } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
      }
    }
    EXPECT_EQ(test::ReadText(path), "old");
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            2);
  EXPECT_THROW(WriteText(dir / "missing/t.txt", "\t"), FileError);
}

}  // namespace
}  // namespace zw
