// Settings.ini: defaults, value forms, line sections, saving and the file's location.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "persistence/settings_file.h"
#include "platform/ini_file.h"
#include "platform/user_paths.h"
#include "sample_documents.h"

namespace zw {
namespace {

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::TempDir();
    path = dir + "/Settings.ini";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Write(const std::string& text) { std::ofstream(path) << text; }
  std::string dir, path;
};

TEST_F(SettingsFile, MissingFileGivesTheBuiltInDefaults) {
  ProjectDocument doc;
  doc.HorizontalLines = {LineMark{}};
  doc.Points = {TGraphPoint{}};
  doc.Functions[4].Width = 7;
  EXPECT_TRUE(LoadSettings(doc, false, path));  // no origin stored: centred
  const ViewSettings& v = doc.View;
  EXPECT_EQ(v.WindowWidth, 600);
  EXPECT_EQ(v.WindowHeight, 600);
  EXPECT_EQ(v.Midpoint, (PixelPoint{300, 290}));
  EXPECT_EQ(v.xScale, 50);
  EXPECT_EQ(v.yAxisDivisions, 25);
  EXPECT_EQ(v.BackgroundColor, 0xFFFFFFu);
  EXPECT_EQ(v.GridColor, 0xC0C0C0u);
  EXPECT_TRUE(v.ShowXAxis && v.ShowYAxis && v.AxisLabeling && !v.ShowGrid);
  EXPECT_EQ(v.Intricacy, 100);
  EXPECT_TRUE(doc.HorizontalLines.empty());
  EXPECT_TRUE(doc.Points.empty());
  EXPECT_EQ(doc.Functions[4].Width, 1);
  EXPECT_EQ(doc.DefaultSlotColors, kBuiltinSlotColors);
  EXPECT_EQ(doc.Differences[0].Color, kBuiltinSlotColors[1]);
  EXPECT_TRUE(doc.Modified);
}

TEST_F(SettingsFile, ValueFormsAndCaseInsensitiveNames) {
  struct Case {
    std::string value;
    Color expected;
  };
  const Case cases[] = {
      {"0x00FF00", 65280}, {"0X10", 16}, {"$FF", 255}, {"65280", 65280},
      {"green", 0xFFFFFF}, {"", 0xFFFFFF}, {"12abc", 0xFFFFFF}, {"$FFFFFFFF", 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    Write("[general]\nbackgroundcolor=" + c.value + "\nXSCALE = 20.5\n");
    ProjectDocument doc;
    LoadSettings(doc, false, path);
    EXPECT_EQ(doc.View.BackgroundColor, c.expected) << c.value;
    EXPECT_EQ(doc.View.xScale, 20.5L);
  }
}

TEST_F(SettingsFile, UnreadableOrUnsafeValuesGiveDefaultsOrBounds) {
  Write("[General]\nxScale=0\nyScale=nan\nWindowHeight=5\nIntricacy=500\n"
        "[Axial]\nxSubUnit=-1\nxAxisDivisions=100000\n"
        "[Vertical Lines]\nAt0=0\nIterative0=1\nPenStyle0=9\nWidth0=99\n");
  ProjectDocument doc;
  LoadSettings(doc, false, path);
  EXPECT_EQ(doc.View.xScale, 50);
  EXPECT_EQ(doc.View.yScale, 50);
  EXPECT_EQ(doc.View.WindowHeight, 600);
  EXPECT_EQ(doc.View.Intricacy, 100);
  EXPECT_EQ(doc.View.xSubUnit, 1);
  EXPECT_EQ(doc.View.xAxisDivisions, 25);
  ASSERT_EQ(doc.VerticalLines.size(), 1u);
  EXPECT_EQ(doc.VerticalLines[0].Iterative, 0);  // a spacing of 0 would never end
  EXPECT_EQ(doc.VerticalLines[0].PenStyle, 0);
  EXPECT_EQ(doc.VerticalLines[0].Width, 20);
}

TEST_F(SettingsFile, LineSectionStopsAtTheFirstGap) {
  Write("[Horizontal Lines]\nAt0=1\nColor0=255\nAt1=2.5\nWidth1=3\nAt3=9\n");
  ProjectDocument doc;
  LoadSettings(doc, false, path);
  ASSERT_EQ(doc.HorizontalLines.size(), 2u);
  EXPECT_EQ(static_cast<Real>(doc.HorizontalLines[1].At), 2.5L);
  EXPECT_EQ(doc.HorizontalLines[0].Color, 255u);
  EXPECT_EQ(doc.HorizontalLines[1].Width, 3);
}

TEST_F(SettingsFile, PositionOnlyWithPositionAndCentredByDefault) {
  ProjectDocument doc;
  doc.View.Midpoint = {1, 2};
  ScreenMetrics screen{1920, 1080, 16, 58};
  EXPECT_FALSE(LoadSettings(doc, true, path, screen));
  EXPECT_EQ(doc.View.WindowLeft, (1920 - 616) / 2);
  EXPECT_EQ(doc.View.WindowTop, (1080 - 658) / 2);
  EXPECT_EQ(doc.View.Midpoint, (PixelPoint{1, 2}));  // stays without a stored origin
  Write("[General]\nWindowLeft=-7\n");
  doc.View.WindowLeft = 3;
  LoadSettings(doc, false, path);
  EXPECT_EQ(doc.View.WindowLeft, 3);
  LoadSettings(doc, true, path, screen);
  EXPECT_EQ(doc.View.WindowLeft, -7);
}

TEST_F(SettingsFile, SavedViewIsWhatTheNextResetShows) {
  ProjectDocument doc = test::EverySection();
  LineMark line;
  line.At = -2.5L;
  line.Color = 0x00FF00;
  line.Iterative = 0;
  doc.HorizontalLines = {line, line, line, line, line};
  for (int i = 0; i < 5; ++i) doc.HorizontalLines[i].At = i + 0.5L;
  SaveSettings(doc, path);
  doc.HorizontalLines.resize(1);
  SaveSettings(doc, path);  // replaces the section of five lines
  EXPECT_EQ(doc.DefaultSlotColors[1], 0x123456u);

  IniFile ini(path);
  EXPECT_TRUE(ini.ValueExists("Horizontal Lines", "At0"));
  EXPECT_FALSE(ini.ValueExists("Horizontal Lines", "At1"));
  EXPECT_FALSE(ini.ValueExists("Horizontal Lines", "Color4"));

  ProjectDocument fresh;
  EXPECT_FALSE(LoadSettings(fresh, false, path));
  EXPECT_EQ(fresh.View.Midpoint, doc.View.Midpoint);
  EXPECT_EQ(fresh.View.xScale, 40);
  EXPECT_EQ(fresh.View.yScale, 25.5L);
  EXPECT_EQ(fresh.View.xSubUnit, static_cast<Real>(3.14159265358979));  // 15 digits
  EXPECT_TRUE(fresh.View.xPiMode);
  EXPECT_EQ(fresh.View.BackgroundColor, 0x101010u);
  EXPECT_FALSE(fresh.View.ShowYAxis);
  EXPECT_TRUE(fresh.View.ShowGrid);
  ASSERT_EQ(fresh.HorizontalLines.size(), 1u);
  EXPECT_EQ(static_cast<Real>(fresh.HorizontalLines[0].At), 0.5L);
  EXPECT_EQ(fresh.Functions[1].Color, 0x123456u);  // the colour it had, solid, width 1
  EXPECT_EQ(fresh.Functions[1].PenStyle, 0);
  EXPECT_EQ(fresh.Functions[1].Width, 1);
  EXPECT_EQ(fresh.View.WindowWidth, 800);
  EXPECT_FALSE(fresh.Modified);
}

TEST_F(SettingsFile, UnwritableFileFails) {
  const std::string blocked = dir + "/file/Settings.ini";  // "file" is not a directory
  std::ofstream(dir + "/file") << "x";
  ProjectDocument doc;
  try {
    SaveSettings(doc, blocked);
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()), "In " + blocked + " kann nicht geschrieben werden");
  }
}

TEST_F(SettingsFile, IniFileKeepsForeignLinesAndErasesWholeSections) {
  Write("; comment\n[A]\nk=1\nnote without equals\n[b]\nx=2\n[a]\nk2=3\n");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("a", "K2", 0), 3);
  EXPECT_TRUE(ini.WriteString("B", "y", "4"));
  EXPECT_TRUE(ini.EraseSection("a"));
  EXPECT_EQ(IniFile(path).Text(), "; comment\n\n[b]\nx=2\ny=4\n");
  EXPECT_FALSE(IniFile(path).SectionExists("A"));
}

TEST_F(SettingsFile, DeferredWritesReachTheFileOnCommit) {
  Write("[A]\nk=1\n");
  IniFile ini(path);
  ini.DeferWrites();
  EXPECT_TRUE(ini.WriteString("A", "k", "2"));
  EXPECT_TRUE(ini.EraseSection("B"));
  EXPECT_TRUE(ini.WriteInteger("B", "n", 3));
  EXPECT_EQ(IniFile(path).Text(), "[A]\nk=1\n");  // nothing stored yet
  EXPECT_TRUE(ini.Commit());
  EXPECT_EQ(IniFile(path).Text(), "[A]\nk=2\n\n[B]\nn=3\n");
  EXPECT_TRUE(ini.WriteString("A", "k", "4"));  // writes go to the file at once again
  EXPECT_EQ(IniFile(path).ReadInteger("A", "k", 0), 4);
}

// Lookups go through an index built once: repeated sections, repeated keys and writes after
// the index was built must find what a scan of the lines in file order finds.
TEST_F(SettingsFile, LookupsFollowFileOrderThroughRepeatedSectionsAndWrites) {
  Write("[S]\na=1\n[T]\nb=7\n[s]\nA=2\nc=3\n[S]\nd=4\nd=5\n[Empty]\n; only a note\n");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("s", "a", 0), 1);  // the first section holding the key wins
  EXPECT_EQ(ini.ReadInteger("S", "C", 0), 3);
  EXPECT_EQ(ini.ReadInteger("S", "d", 0), 4);  // and its first line with it
  EXPECT_FALSE(ini.SectionExists("empty"));
  EXPECT_FALSE(ini.ValueExists("T", "a"));

  EXPECT_TRUE(ini.WriteString("s", "D", "9"));     // changes the line found
  EXPECT_TRUE(ini.WriteString("S", "new", "6"));   // goes into the first [S]
  EXPECT_TRUE(ini.WriteString("Empty", "k", "8"));
  EXPECT_TRUE(ini.EraseSection("t"));
  EXPECT_TRUE(ini.WriteString("U", "e", "1"));     // a new section after the erase
  EXPECT_EQ(ini.ReadInteger("S", "NEW", 0), 6);
  EXPECT_EQ(ini.ReadInteger("Empty", "k", 0), 8);
  EXPECT_FALSE(ini.SectionExists("T"));
  EXPECT_EQ(IniFile(path).Text(),
            "[S]\na=1\nnew=6\n\n[s]\nA=2\nc=3\n\n[S]\nd=9\nd=5\n\n[Empty]\n; only a note\nk=8\n"
            "\n[U]\ne=1\n");
}

TEST_F(SettingsFile, LocationPrefersAWritableFileBesideTheProgram) {
  const std::string exeDir = dir + "/bin";
  std::filesystem::create_directory(exeDir);
  ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
  EXPECT_EQ(SettingsFilePathFor(exeDir), dir + "/config/zeichwerk/Settings.ini");
  std::ofstream(exeDir + "/Settings.ini") << "";
  EXPECT_EQ(SettingsFilePathFor(exeDir), exeDir + "/Settings.ini");
  ::setenv("XDG_CONFIG_HOME", "relative", 1);
  ::setenv("HOME", dir.c_str(), 1);
  EXPECT_EQ(SettingsFilePathFor(dir), dir + "/.config/zeichwerk/Settings.ini");
}

}  // namespace
}  // namespace zw
