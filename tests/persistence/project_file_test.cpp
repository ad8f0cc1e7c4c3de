// Writing project files: the worked examples byte for byte, round trips of every section and
// the replace-only-when-complete save.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "persistence/project_file.h"
#include "persistence/settings_file.h"
#include "sample_documents.h"

namespace zw {
namespace {

using test::Bytes;
using test::Hex;

const char* const kExampleHex =
    "01 02 00 09 06 03 78 5E 32 00  01 00  01 02 00 05 00 00 00 00 00 00 00 80 00 40 00"
    " 01 00  02 01  02 00  08  06 00 06 00  02 00 02 00 02 00  01 00  02 00 02 00"
    " 02 64 02 32  08  03 2C 01 03 2C 01"
    " 05 00 00 00 00 00 00 00 C8 04 40  05 00 00 00 00 00 00 00 C8 04 40  02 19 02 19"
    " 05 00 00 00 00 00 00 00 00 00 00  05 00 00 00 00 00 00 00 00 00 00"
    " 05 00 00 00 00 00 00 00 80 FF 3F  05 00 00 00 00 00 00 00 80 FF 3F"
    " 08 08  04 FF FF FF 00 02 00 04 C0 C0 C0 00  09 09 09 08  03 58 02 03 58 02";

TEST(ProjectFileWriting, FreshProjectIsTheWorkedExample) {
  Bytes bytes = SaveProjectBytes(test::WorkedExample());
  EXPECT_EQ(bytes.size(), 155u);
  EXPECT_EQ(bytes, Hex(kExampleHex));
}

TEST(ProjectFileWriting, LineAndMarkerReplaceTheEmptyOverlaySections) {
  ProjectDocument doc = test::WorkedExample();
  LineMark line;
  line.At = 1;
  line.Color = 0x0000FF;
  line.Width = 2;
  doc.HorizontalLines = {line};
  TGraphPoint point;
  point.X = "2";
  point.Y = "a(2)";
  doc.Points = {point};

  Bytes expected = Hex(kExampleHex);
  Bytes overlay = Hex(
      "02 01  00 00 00 00 00 00 00 80 FF 3F 00 00 FF 00 00 00 02 00 00 00 00 00 00 00"
      " 02 00  02 01  00 00 00 00 00 00 00 00 00 05 01 00 FF FF FF 00 00 00 00 00"
      " 06 01 32 06 04 61 28 32 29");
  expected.erase(expected.begin() + 38, expected.begin() + 44);
  expected.insert(expected.begin() + 38, overlay.begin(), overlay.end());
  EXPECT_EQ(SaveProjectBytes(doc), expected);
}

TEST(ProjectFileWriting, EverySectionRoundTripsByteForByte) {
  const ProjectDocument original = test::EverySection();
  const Bytes first = SaveProjectBytes(original);
  ProjectDocument loaded;
  LoadProjectBytes(first.data(), first.size(), loaded, "");
  EXPECT_EQ(SaveProjectBytes(loaded), first);

  // Spot checks that the values, not only the bytes, came back.
  EXPECT_EQ(loaded.Functions[2].EntryText, "Größe(x)");
  EXPECT_EQ(loaded.Functions[2].Term, "Größe(x)");  // loading commits every entry text
  EXPECT_EQ(loaded.Functions[3].EntryText.size(), 300u);
  EXPECT_EQ(loaded.Functions[1].Family.Parameter, 'k');
  EXPECT_EQ(loaded.Points[1].Y, "ä");
  EXPECT_FALSE(loaded.Points[1].PenVisible);
  EXPECT_EQ(loaded.Differences[1].Function2, 26);
  EXPECT_FALSE(loaded.Differences[2].Used());
  ASSERT_EQ(loaded.Animations.size(), 1u);
  const TAnimation& anim = loaded.Animations[0];
  EXPECT_EQ(anim.FrameCount(), 2u);
  EXPECT_EQ(anim.FrameGraphs[1][0][5].Y, 5);
  EXPECT_EQ(anim.FrameDifferences[1][0].size(), 3u);
  const std::int32_t pointY = anim.FramePoints[1][0].Y;  // packed field: copy first
  EXPECT_EQ(pointY, 21);
  EXPECT_EQ(anim.FrameConstants[1][0], 1.25L);
  EXPECT_TRUE(loaded.FramesCollected);
  EXPECT_TRUE(loaded.Comments[0].EditorOpen);
  EXPECT_EQ(loaded.Comments[0].Date, 45000.5);
  EXPECT_TRUE(loaded.ValueTable.Visible);
  EXPECT_EQ(loaded.View.Midpoint, (PixelPoint{-40, 70000}));
  EXPECT_EQ(loaded.View.xSubUnit, kPi);
}

// Display properties are written only where they differ from the slot's current default
// colour (what Settings.ini gave), solid pen and width 1.
TEST(ProjectFileWriting, DisplayPropertiesAgainstTheCurrentDefaultColour) {
  const std::string dir = test::TempDir();
  const std::string settings = dir + "/Settings.ini";
  test::WriteFile(settings, Hex("5B 43 6F 6C 6F 72 73 5D 0A 31 3D 31 32 33 0A"));  // [Colors] 1=123
  struct Case {
    const char* what;
    Color color;
    std::uint8_t penStyle;
    std::string section2;
  };
  const Case cases[] = {
      {"the settings file's default", 123, 0, "01 00"},
      {"the built-in colour, no longer the default", 0x0000FF, 0, "01 02 01 03 FF 00 02 00 02 01 00"},
      {"default colour, dashed", 123, 1, "01 02 01 02 7B 02 01 02 01 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectDocument doc = test::WorkedExample();
    LoadSettings(doc, false, settings);
    ASSERT_EQ(doc.Functions[1].Color, 123u);
    doc.Functions[1].Color = c.color;
    doc.Functions[1].PenStyle = c.penStyle;
    const Bytes bytes = SaveProjectBytes(doc);
    const Bytes expected = Hex(c.section2);
    EXPECT_EQ(Bytes(bytes.begin() + 10, bytes.begin() + 10 + static_cast<long>(expected.size())),
              expected);
    // Loading with the same settings file gives the colour back.
    ProjectDocument loaded;
    LoadProjectBytes(bytes.data(), bytes.size(), loaded, settings);
    EXPECT_EQ(loaded.Functions[1].Color, c.color);
    EXPECT_EQ(loaded.Functions[1].PenStyle, c.penStyle);
  }
  std::filesystem::remove_all(dir);
}

TEST(ProjectFileWriting, StringTagsFollowTheContent) {
  struct Case {
    std::string text;
    Bytes head;  // tag and length
  };
  const Case cases[] = {
      {"", Hex("06 00")},
      {std::string(255, 'a'), Hex("06 FF")},
      {std::string(256, 'a'), Hex("0C 00 01 00 00")},
      {"ä", Hex("14 02 00 00 00")},  // UTF-8 bytes C3 A4
  };
  for (const Case& c : cases) {
    ProjectDocument doc = test::WorkedExample();
    doc.ValueExpression = c.text;
    Bytes bytes = SaveProjectBytes(doc);
    Bytes head(bytes.begin() + 34, bytes.begin() + 34 + static_cast<long>(c.head.size()));
    EXPECT_EQ(head, c.head) << c.text.size();
  }
}

TEST(ProjectFileWriting, ZeroConstantsAndFillPolygonsFollowTheUsedEntries) {
  ProjectDocument doc = test::EverySection();
  doc.Constants[0] = 0;  // set back to 0: not written
  doc.Differences[2] = {3, 4, 0, 1};
  doc.Animations[0].FrameDifferences[0][2] = {{7, 8}};
  ProjectDocument loaded;
  Bytes bytes = SaveProjectBytes(doc);
  LoadProjectBytes(bytes.data(), bytes.size(), loaded, "");
  EXPECT_EQ(loaded.Constants[0], 0);
  // Three fills in use: three polygons per frame, the empty one included.
  EXPECT_EQ(loaded.Animations[0].FrameDifferences[0][1].size(), 0u);
  EXPECT_EQ(loaded.Animations[0].FrameDifferences[0][2].size(), 1u);
}

class AtomicSave : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::TempDir();
    target = dir + "/project.plt";
    test::WriteFile(target, old);
    ::chmod(target.c_str(), 0640);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void ExpectOldFileAlone() {
    EXPECT_EQ(test::ReadFile(target), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()), 1);
  }
  std::string dir, target;
  const Bytes old = Hex("01 02 03");
};

TEST_F(AtomicSave, ReplacesTheFileAndKeepsItsPermissions) {
  SaveProject(target, test::WorkedExample());
  EXPECT_EQ(test::ReadFile(target), Hex(kExampleHex));
  struct stat st;
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(AtomicSave, FailedWriteLeavesTheOldFile) {
  {
    // A file size limit makes the write fail half way.
    const test::FileSizeLimit small(1000);
    try {
      SaveProject(target, test::EverySection());
      ADD_FAILURE() << "no error";
    } catch (const FileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Datei \"" + target + "\" kann nicht erstellt werden. ", 0), 0u)
          << e.what();
    }
  }
  ExpectOldFileAlone();
}

TEST_F(AtomicSave, TargetThatCannotBeCreatedFails) {
  const std::string missingDir = dir + "/missing/project.plt";
  EXPECT_THROW(SaveProject(missingDir, test::WorkedExample()), FileError);
  // A directory in the target's place stays a directory.
  const std::string folder = dir + "/folder.plt";
  std::filesystem::create_directory(folder);
  EXPECT_THROW(SaveProject(folder, test::WorkedExample()), FileError);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::filesystem::remove(folder);
  ExpectOldFileAlone();
}

}  // namespace
}  // namespace zw
