// Reading project files: the tolerant reading rules, the failure rows, hostile counts and
// values, and that a failed load leaves the document alone.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "persistence/project_file.h"
#include "sample_documents.h"

namespace zw {
namespace {

using test::Bytes;
using test::Hex;

Bytes Example() { return SaveProjectBytes(test::WorkedExample()); }

// Replaces the first occurrence of `from` (after `start`) by `to`.
Bytes Replace(Bytes bytes, const std::string& from, const std::string& to, std::size_t start = 0) {
  Bytes f = Hex(from), t = Hex(to);
  auto at = std::search(bytes.begin() + static_cast<long>(start), bytes.end(), f.begin(), f.end());
  EXPECT_NE(at, bytes.end()) << from;
  if (at == bytes.end()) return bytes;
  at = bytes.erase(at, at + static_cast<long>(f.size()));
  bytes.insert(at, t.begin(), t.end());
  return bytes;
}

ProjectDocument Load(const Bytes& bytes) {
  ProjectDocument doc;
  LoadProjectBytes(bytes.data(), bytes.size(), doc, "");
  return doc;
}

std::string LoadError(const Bytes& bytes) {
  try {
    Load(bytes);
  } catch (const FileError& e) {
    return e.what();
  }
  return "loaded";
}

TEST(ProjectFileReading, WiderTagsReadTheSame) {
  struct Case {
    const char* what;
    std::string from, to;
    std::size_t start;
  };
  const Case cases[] = {
      {"slot index as 4-byte integer", "01 02 00 09", "01 04 00 00 00 00 09", 0},
      {"divisions as 2-byte integers", "02 19 02 19", "03 19 00 04 19 00 00 00", 80},
      {"scale as integer", "05 00 00 00 00 00 00 00 C8 04 40", "02 32", 60},
      {"scale as 8-byte integer", "05 00 00 00 00 00 00 00 C8 04 40",
       "13 32 00 00 00 00 00 00 00", 60},
      {"constant as 2-byte integer", "05 00 00 00 00 00 00 00 80 00 40", "03 02 00", 12},
      {"term as UTF-16", "06 03 78 5E 32", "12 03 00 00 00 78 00 5E 00 32 00", 0},
      {"term as long string", "06 03 78 5E 32", "0C 03 00 00 00 78 5E 32", 0},
      {"term as UTF-8", "06 03 78 5E 32", "14 03 00 00 00 78 5E 32", 0},
      {"odd boolean tag reads as false", "00 02 00 02 00 02 00 01 00 02 00 02 00 02 64 02 32 08",
       "00 02 00 02 00 02 00 01 00 02 00 02 00 02 64 02 32 07", 30},
  };
  const Bytes canonical = Example();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SaveProjectBytes(Load(Replace(canonical, c.from, c.to, c.start))), canonical);
  }
}

TEST(ProjectFileReading, OldCodePageAndWideTextBecomeUtf8) {
  // 0xE4 is ä in Windows-1252, 0x80 the euro sign; UTF-16 with a surrogate pair.
  ProjectDocument doc = Load(Replace(Example(), "06 03 78 5E 32", "06 03 E4 80 32"));
  EXPECT_EQ(doc.Functions[0].EntryText, "ä€2");
  doc = Load(Replace(Example(), "06 03 78 5E 32", "12 02 00 00 00 3D D8 00 DE"));
  EXPECT_EQ(doc.Functions[0].EntryText, "\xF0\x9F\x98\x80");
}

TEST(ProjectFileReading, PaddingAndMarkerStringSlotsAreIgnored) {
  ProjectDocument doc = test::WorkedExample();
  LineMark line;
  line.At = 1;
  doc.HorizontalLines = {line};
  doc.Points = {TGraphPoint{"2", "3"}};
  const Bytes clean = SaveProjectBytes(doc);
  // Padding of the line and the marker's string slots filled with junk.
  Bytes dirty = Replace(clean, "80 FF 3F 00 00", "80 FF 3F AA BB");
  dirty = Replace(dirty, "02 01 00 00 00 00 00 00 00 00", "02 01 11 22 33 44 55 66 77 88", 60);
  EXPECT_EQ(SaveProjectBytes(Load(dirty)), clean);
}

TEST(ProjectFileReading, EveryCutFailsWithReadErrorAndLeavesTheDocument) {
  const Bytes full = SaveProjectBytes(test::EverySection());
  ProjectDocument doc = test::EverySection();
  doc.FileName = "/old.plt";
  doc.Modified = true;
  const Bytes before = SaveProjectBytes(doc);
  // Every prefix; a large step over the frame data keeps the test quick.
  for (std::size_t n = 0; n < full.size(); n += (n < 400 || n + 400 > full.size()) ? 1 : 97) {
    try {
      LoadProjectBytes(full.data(), n, doc, "");
      ADD_FAILURE() << "cut at " << n << " loaded";
    } catch (const FileError& e) {
      ASSERT_STREQ(e.what(), kStreamReadError) << "cut at " << n;
    }
  }
  EXPECT_EQ(SaveProjectBytes(doc), before);
  EXPECT_EQ(doc.FileName, "/old.plt");
  EXPECT_TRUE(doc.Modified);
}

TEST(ProjectFileReading, UnexpectedTagsAndHostileCountsAreRefused) {
  struct Case {
    const char* what;
    std::string from, to;
    std::size_t start;
    const char* error;
  };
  const Case cases[] = {
      {"list without begin tag", "01 02 00 09", "02 02 00 09", 0, kInvalidPropertyValue},
      {"string with integer tag", "06 03 78 5E 32", "02 03 78 5E 32", 0, kInvalidPropertyValue},
      {"integer with 8-byte tag", "02 19 02 19", "13 19 00 00 00 00 00 00 00 02 19", 80,
       kInvalidPropertyValue},
      {"slot index 26", "01 02 00 09", "01 02 1A 09", 0, kInvalidPropertyValue},
      {"slot index -1", "01 02 00 09", "01 02 FF 09", 0, kInvalidPropertyValue},
      {"constant X", "01 02 00 05", "01 02 17 05", 10, kInvalidPropertyValue},
      {"constant 26", "01 02 00 05", "01 02 1A 05", 10, kInvalidPropertyValue},
      {"no grid column", "02 01 02 00 08", "02 00 02 00 08", 28, kInvalidPropertyValue},
      {"huge column count", "02 01 02 00 08", "04 FF FF FF 7F 02 00 08", 28, kStreamReadError},
      {"negative row count", "02 01 02 00 08", "02 01 02 FF 08", 28, kInvalidPropertyValue},
      {"huge row count", "02 01 02 00 08", "02 01 04 FF FF FF 7F 08", 28, kStreamReadError},
      {"more lines than bytes", "06 00 06 00 02 00", "06 00 06 00 02 7F", 30, kStreamReadError},
      {"more markers than bytes", "02 00 02 00 02 00 01 00", "02 00 02 00 03 00 10 01 00", 30,
       kStreamReadError},
      {"more animations than bytes", "01 00 02 00 02 00", "01 00 04 00 00 00 10 02 00", 40,
       kStreamReadError},
      {"more comments than bytes", "01 00 02 00 02 00", "01 00 02 00 04 00 00 00 10", 40,
       kStreamReadError},
      {"long string longer than the file", "06 00 06 00", "0C FF FF FF FF 06 00", 30,
       kStreamReadError},
      {"wide string longer than the file", "06 00 06 00", "12 FF FF FF 7F 06 00", 30,
       kStreamReadError},
      {"nine difference fills", "01 00 02 00 02 00",
       "01 02 00 02 01 02 00 02 00 02 00 02 01 02 00 02 00 02 00 02 01 02 00 02 00"
       " 02 00 02 01 02 00 02 00 02 00 02 01 02 00 02 00 02 00 02 01 02 00 02 00"
       " 02 00 02 01 02 00 02 00 02 00 02 01 02 00 02 00 02 00 02 01 02 00 02 00 00 02 00 02 00",
       40, kInvalidPropertyValue},
  };
  const Bytes canonical = Example();
  for (const Case& c : cases) {
    EXPECT_EQ(LoadError(Replace(canonical, c.from, c.to, c.start)), c.error) << c.what;
  }
}

TEST(ProjectFileReading, FrameCountsAreBoundedByTheFile) {
  ProjectDocument doc = test::WorkedExample();
  TAnimation anim;
  anim.Name = "Q";
  doc.Animations = {anim};
  const Bytes base = SaveProjectBytes(doc);
  const std::string head = "02 01 06 01 51 02 19 09";  // one animation "Q", 25 ms, erase
  struct Case {
    const char* what;
    std::string tail;  // steps and frames
    const char* error;
  };
  const Case cases[] = {
      {"huge step count", "04 FF FF FF 00 02 00", kStreamReadError},
      {"negative step count", "02 FF 02 00", kInvalidPropertyValue},
      {"huge frame count", "02 00 04 FF FF FF 7F", kStreamReadError},
      {"negative frame count", "02 00 02 FE", kInvalidPropertyValue},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LoadError(Replace(base, head + " 02 00 02 00", head + " " + c.tail)), c.error) << c.what;

  // One frame with a graph list that claims more columns than the file holds.
  Bytes frame = Replace(base, head + " 02 00 02 00",
                        head + " 02 00 02 01 01 02 00 04 00 00 00 01 00");
  EXPECT_EQ(LoadError(frame), kStreamReadError);
}

// Values the writer never produces, planted in a document and written as they are.
TEST(ProjectFileReading, FieldValuesOutsideTheirRangesAreRefused) {
  using Mutation = std::function<void(ProjectDocument&)>;
  const std::pair<const char*, Mutation> cases[] = {
      {"pen style 5", [](ProjectDocument& d) { d.Functions[0].PenStyle = 5; }},
      {"width 0", [](ProjectDocument& d) { d.Functions[0].Width = 0; }},
      {"width 21", [](ProjectDocument& d) { d.Functions[0].Width = 21; }},
      {"family increment 0", [](ProjectDocument& d) { d.Functions[1].Family.Increment = 0; }},
      {"family from after to", [](ProjectDocument& d) { d.Functions[1].Family.From = 3; }},
      {"family parameter x", [](ProjectDocument& d) { d.Functions[1].Family.Parameter = 'x'; }},
      {"line pen style 3", [](ProjectDocument& d) { d.HorizontalLines[0].PenStyle = 3; }},
      {"line width 21", [](ProjectDocument& d) { d.HorizontalLines[0].Width = 21; }},
      {"iterative line at 0", [](ProjectDocument& d) { d.VerticalLines[0].At = 0; }},
      {"marker radius 0", [](ProjectDocument& d) { d.Points[0].Radius = 0; }},
      {"marker radius 31", [](ProjectDocument& d) { d.Points[0].Radius = 31; }},
      {"marker brush 8", [](ProjectDocument& d) { d.Points[0].BrushStyle = 8; }},
      {"fill function 27", [](ProjectDocument& d) { d.Differences[0].Function2 = 27; }},
      {"fill brush 7", [](ProjectDocument& d) { d.Differences[1].BrushStyle = 7; }},
      {"step parameter 23", [](ProjectDocument& d) { d.Animations[0].Steps[0].Parameter = 23; }},
      {"step parameter 26", [](ProjectDocument& d) { d.Animations[0].Steps[0].Parameter = 26; }},
      {"resolution 0", [](ProjectDocument& d) { d.Animations[0].Resolution = 0; }},
      {"step start tick -1", [](ProjectDocument& d) { d.Animations[0].Steps[0].StartFrame = -1; }},
      {"step increment 0", [](ProjectDocument& d) { d.Animations[0].Steps[0].Increment = 0; }},
      {"step increment NaN",
       [](ProjectDocument& d) { d.Animations[0].Steps[0].Increment = std::nanl(""); }},
      {"column undefined 2",
       [](ProjectDocument& d) { d.Animations[0].FrameGraphs[0][0][0].Undefined = 2; }},
      {"scale 0", [](ProjectDocument& d) { d.View.xScale = 0; }},
      {"sub-unit -1", [](ProjectDocument& d) { d.View.ySubUnit = -1; }},
      {"divisions 101", [](ProjectDocument& d) { d.View.xAxisDivisions = 101; }},
      {"window height 19", [](ProjectDocument& d) { d.View.WindowHeight = 19; }},
  };
  for (const auto& [what, mutate] : cases) {
    ProjectDocument doc = test::EverySection();
    mutate(doc);
    // Columns are written with their flag normalised, so plant that one in the bytes.
    Bytes bytes = SaveProjectBytes(doc);
    if (std::string(what) == "column undefined 2")
      bytes = Replace(bytes, "00 00 00 00 01 00 00 00", "00 00 00 00 02 00 00 00", 200);
    EXPECT_EQ(LoadError(bytes), kInvalidPropertyValue) << what;
  }
}

TEST(ProjectFileReading, PolygonsOnlyForUsedFills) {
  ProjectDocument doc = test::EverySection();
  doc.Differences[1] = DifferenceFill{};  // one fill left, the frames still hold two polygons
  doc.Differences[1].Color = 0;
  Bytes bytes = SaveProjectBytes(doc);  // writes one polygon per frame
  ProjectDocument loaded = Load(bytes);
  EXPECT_EQ(loaded.Animations[0].FrameDifferences[0][0].size(), 3u);
  // A file with a second polygon for an unused entry is refused.
  Bytes hostile = Replace(bytes, "01 02 03 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 00 00 00 00 00",
                          "01 02 03 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 00 00 00 00 02 00 00");
  EXPECT_EQ(LoadError(hostile), kInvalidPropertyValue);
}

TEST(ProjectFileReading, FileErrorsCarryPathAndReason) {
  const std::string dir = test::TempDir();
  ProjectDocument doc;
  try {
    LoadProject(dir + "/none.plt", doc, "");
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Datei \"" + dir +
                  "/none.plt\" kann nicht geöffnet werden. Die Datei oder der Ordner existiert nicht.");
  }
  EXPECT_THROW(LoadProject(dir, doc, ""), FileError);  // a folder
  std::filesystem::remove_all(dir);
}

TEST(ProjectFileReading, LinesOfTheProjectReplaceTheDefaultLines) {
  const std::string dir = test::TempDir();
  const std::string settings = dir + "/Settings.ini";
  test::WriteFile(settings, Hex("5B 48 6F 72 69 7A 6F 6E 74 61 6C 20 4C 69 6E 65 73 5D 0A"  // [Horizontal Lines]
                                " 41 74 30 3D 33 0A"                                            // At0=3
                                " 5B 47 65 6E 65 72 61 6C 5D 0A 57 69 6E 64 6F 77 4C 65 66 74 3D 35 0A"));  // WindowLeft=5
  ProjectDocument noLines = Load(Example());
  EXPECT_TRUE(noLines.HorizontalLines.empty());
  const Bytes example = Example();
  ProjectDocument doc;
  LoadProjectBytes(example.data(), example.size(), doc, settings);
  EXPECT_TRUE(doc.HorizontalLines.empty());
  EXPECT_EQ(doc.View.WindowLeft, 100);  // the project's position, never the settings file's
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zw
