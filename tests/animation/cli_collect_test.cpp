// zeichwerk-cli collect, run as a user runs it.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "persistence/project_file.h"
#include "sample_documents.h"

namespace zw {
namespace {

class CliCollect : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::TempDir();
    in = dir + "/in.plt";
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    ProjectDocument doc;
    doc.Functions[0].Term = doc.Functions[0].EntryText = "Sin(x+A)";
    doc.Functions[0].Enabled = true;
    doc.Points.emplace_back();
    doc.Points.back().X = std::string("A");
    doc.Points.back().Y = std::string("0");
    doc.Animations.resize(2);
    doc.Animations[0].Name = std::string("Welle");
    doc.Animations[0].Resolution = 40;
    doc.Animations[0].Steps.resize(1);
    doc.Animations[0].Steps[0].Increment = 0.5L;
    doc.Animations[0].Steps[0].EndValue = 10;  // 21 frames
    doc.Animations[1].Name = std::string("Zu lang");
    doc.Animations[1].Steps = doc.Animations[0].Steps;
    doc.Animations[1].Steps[0].EndValue = 1e6L;
    SaveProject(in, doc);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  int Cli(const std::string& args) {
    const int status = std::system(
        (std::string(ZW_CLI_PATH) + " " + args + " >" + dir + "/stdout 2>" + dir + "/stderr").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Err() {
    const test::Bytes b = test::ReadFile(dir + "/stderr");
    return std::string(b.begin(), b.end());
  }

  std::string dir;
  std::string in;
};

TEST_F(CliCollect, SavesTheProjectWithTheFrames) {
  const std::string out = dir + "/out.PLT";
  ASSERT_EQ(Cli("collect " + in + " Welle " + out), 0) << Err();
  ProjectDocument loaded;
  LoadProject(out, loaded, "");
  EXPECT_TRUE(loaded.FramesCollected);
  ASSERT_EQ(loaded.Animations[0].FrameCount(), 21u);
  EXPECT_EQ(loaded.Animations[0].FrameGraphs[20][0].size(), 601u);  // 600 x 581 surface
  EXPECT_EQ(loaded.Animations[0].FrameConstants[20][0], 10);
  EXPECT_EQ(loaded.Animations[1].FrameCount(), 0u);
}

// Read back by an independent reader: ImageMagick's identify, one line per frame.
TEST_F(CliCollect, WritesTheFramesAsAnAnimatedGifThatLoops) {
  const std::string out = dir + "/welle.gif";
  const int exitCode = Cli("collect " + in + " Welle " + out);
  if (exitCode == 2 && Err().find("need the build with Qt") != std::string::npos)
    GTEST_SKIP() << "a build without Qt writes no pictures";
  ASSERT_EQ(exitCode, 0) << Err();
  const std::string frames = dir + "/frames";
  ASSERT_EQ(std::system(("identify -format '%w %h %T %n\\n' " + out + " >" + frames).c_str()), 0);
  const test::Bytes text = test::ReadFile(frames);
  const std::string lines(text.begin(), text.end());
  std::string expected;
  for (int f = 0; f < 21; ++f) expected += "600 581 4 21\n";  // 40 ms: 4 hundredths
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(std::system(("identify -verbose " + out + " | grep -q 'Iterations: 0'").c_str()), 0)
      << "loops for ever";
  // The first frame shows the graph at A = 0 in slot a's colour, over the axes.
  ASSERT_EQ(std::system(("convert '" + out + "[0]' -format '%[pixel:p{350,248}]' info: >" + frames).c_str()), 0);
  const test::Bytes pixel = test::ReadFile(frames);
  EXPECT_EQ(std::string(pixel.begin(), pixel.end()), "srgb(0,0,0)");
}

TEST_F(CliCollect, RefusalsAndBadUsageWriteNothing) {
  const std::string out = dir + "/out.plt";
  // A file that does not load is named first, as every command names it.
  const std::string missing = "zeichwerk-cli collect: " + dir + "/missing.plt: Datei \"";
  struct Case {
    std::string args;
    int exitCode;
    const char* message;
  } cases[] = {
      {"collect " + in + " welle " + out, 1, "keine Animation namens \"welle\""},
      {"collect " + in + " 'Zu lang' " + out, 1, "mehr als 100000 Bilder"},
      {"collect " + dir + "/missing.plt Welle " + out, 1, missing.c_str()},
      {"collect " + in + " Welle", 2, "erwartet IN.plt, NAME und OUT.(plt|gif)"},
      {"collect " + in + " Welle " + dir + "/out.txt", 2, "OUT muss auf .plt oder .gif enden"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cli(c.args), c.exitCode) << c.args;
    EXPECT_NE(Err().find(c.message), std::string::npos) << Err();
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  EXPECT_EQ(Cli("collect --help"), 0);
}

// Frames of more than 2 GB are not started: exit 2, the size named, nothing written.
TEST_F(CliCollect, ACollectionOfMoreThanTwoGigabytesIsRefusedNamingItsSize) {
  ProjectDocument doc;
  LoadProject(in, doc);
  doc.View.WindowWidth = 10240;  // 10241 columns of 8 bytes
  doc.Animations[1].Steps[0].EndValue = 30000;  // 60001 frames
  const std::string large = dir + "/large.plt";
  SaveProject(large, doc);
  const std::string out = dir + "/out.plt";
  EXPECT_EQ(Cli("collect " + large + " 'Zu lang' " + out), 2);
  EXPECT_NE(Err().find("Die 60001 Bilder der Animation würden etwa 4"), std::string::npos) << Err();
  EXPECT_NE(Err().find("MB Speicher belegen, mehr als 2048 MB."), std::string::npos) << Err();
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace zw
