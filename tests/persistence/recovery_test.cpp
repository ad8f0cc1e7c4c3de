// The recovery file of unsaved work and the keeper that writes it on a clock.
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "persistence/file_error.h"
#include "persistence/project_file.h"
#include "project/recovery_keeper.h"
#include "sample_documents.h"

namespace zw {
namespace {

class RecoveryTest : public ::testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove_all(dir); }
  ProjectDocument Read(const std::string& path) {
    ProjectDocument read;
    LoadProject(path, read, "");
    return read;
  }
  std::string dir = test::TempDir();
  std::string folder = dir + "/state/zeichwerk";  // created on the first write
};

TEST_F(RecoveryTest, WritesTheProjectAndItsNameWithoutTouchingEither) {
  ProjectDocument doc = test::EverySection();
  doc.FileName = dir + "/own.plt";
  doc.Modified = true;
  RecoveryFile file(folder, "1");
  EXPECT_FALSE(file.Exists());
  file.Write(doc);
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(std::filesystem::exists(doc.FileName));  // the project file is left alone
  EXPECT_EQ(doc.FileName, dir + "/own.plt");
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(file.FormerFileName(), dir + "/own.plt");
  EXPECT_EQ(SaveProjectBytes(Read(file.ProjectPath())), SaveProjectBytes(doc));
  // An untitled project leaves no name behind; Remove takes everything.
  doc.FileName.clear();
  file.Write(doc);
  EXPECT_EQ(file.FormerFileName(), "");
  file.Remove();
  EXPECT_FALSE(file.Exists());
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Set aside, a file keeps its bytes and its name; of seven only the newest five stay.
TEST_F(RecoveryTest, MovedAsideTheNewestFiveStay) {
  const std::string aside = folder + "/discarded";
  ProjectDocument doc = test::EverySection();
  for (int i = 1; i <= 7; ++i) {
    doc.FileName = dir + "/p" + std::to_string(i) + ".plt";
    RecoveryFile file(folder, std::to_string(i));
    file.Write(doc);
    // Distinct times whatever the clock's grain: the later, the newer.
    std::filesystem::last_write_time(
        file.ProjectPath(), std::filesystem::file_time_type::clock::now() + std::chrono::seconds(i));
    file.MoveAside(aside, 5);
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(std::filesystem::exists(folder + "/recovery-" + std::to_string(i) + ".name"));
  }
  for (int i = 1; i <= 7; ++i) {
    const RecoveryFile moved(aside, std::to_string(i));
    EXPECT_EQ(moved.Exists(), i >= 3) << i;
    EXPECT_EQ(moved.FormerFileName(), i >= 3 ? dir + "/p" + std::to_string(i) + ".plt" : "") << i;
  }
  EXPECT_EQ(SaveProjectBytes(Read(RecoveryFile(aside, "7").ProjectPath())), SaveProjectBytes(doc));
  EXPECT_TRUE(LeftRecoveryIds(folder).empty());
}

TEST_F(RecoveryTest, FramesAreLeftOutOnlyBeyondTheLimit) {
  ProjectDocument doc = test::EverySection();
  ASSERT_TRUE(doc.FramesCollected);
  const std::uint64_t withFrames = ProjectFileSize(doc, true);
  ASSERT_GT(withFrames, ProjectFileSize(doc, false));
  struct Case {
    std::uint64_t limit;
    bool framesKept;
  };
  for (const Case& c : {Case{withFrames, true}, Case{withFrames - 1, false}}) {
    const RecoveryFile file(folder, "1", c.limit);
    file.Write(doc);
    const ProjectDocument read = Read(file.ProjectPath());
    EXPECT_EQ(read.FramesCollected, c.framesKept) << c.limit;
    ASSERT_EQ(read.Animations.size(), 1u);
    EXPECT_EQ(read.Animations[0].FrameCount(), c.framesKept ? 2u : 0u);
    EXPECT_EQ(read.Animations[0].Steps.size(), 1u);  // the animation itself stays
  }
  EXPECT_EQ(doc.Animations[0].FrameCount(), 2u);  // the document keeps its frames
}

TEST_F(RecoveryTest, FolderThatCannotBeMadeIsAFileError) {
  test::WriteFile(dir + "/state", test::Hex("01"));  // a file where the folder belongs
  EXPECT_THROW(RecoveryFile(folder, "1").Write(test::EverySection()), FileError);
}

TEST_F(RecoveryTest, KeeperWritesWhileModifiedOnceEveryInterval) {
  ProjectDocument doc;
  doc.Functions[0].Term = doc.Functions[0].EntryText = "x^3";
  RecoveryKeeper keeper(doc, folder);
  RecoveryKeeper::Clock::time_point now{};
  keeper.Now = [&] { return now; };
  const auto advance = [&](int seconds) {
    now += std::chrono::seconds(seconds);
    keeper.Poll();
  };
  advance(0);
  advance(120);
  EXPECT_FALSE(keeper.File().Exists());  // nothing unsaved
  doc.MarkModified(false);
  advance(0);   // the interval starts with the first poll that sees the change
  advance(59);
  EXPECT_FALSE(keeper.File().Exists());
  advance(1);
  ASSERT_TRUE(keeper.File().Exists());
  EXPECT_EQ(Read(keeper.File().ProjectPath()).Functions[0].Term, "x^3");
  doc.Functions[0].Term = doc.Functions[0].EntryText = "x^4";
  advance(59);
  EXPECT_EQ(Read(keeper.File().ProjectPath()).Functions[0].Term, "x^3");
  advance(1);
  EXPECT_EQ(Read(keeper.File().ProjectPath()).Functions[0].Term, "x^4");
  // Saved: the file goes and the next change waits a whole interval again.
  keeper.Discard();
  doc.Modified = false;
  advance(1);
  doc.MarkModified(false);
  advance(0);
  advance(59);
  EXPECT_FALSE(keeper.File().Exists());
  // Ending the program writes at once, but only unsaved work.
  keeper.WriteNow();
  EXPECT_TRUE(keeper.File().Exists());
  keeper.Discard();
  doc.Modified = false;
  keeper.WriteNow();
  EXPECT_FALSE(keeper.File().Exists());
  // A term typed into its field but not taken over yet is unsaved work too.
  doc.Functions[1].EntryText = "x^5";
  keeper.WriteNow();
  ASSERT_TRUE(keeper.File().Exists());
  EXPECT_EQ(Read(keeper.File().ProjectPath()).Functions[1].EntryText, "x^5");
}

// Undoing back to the saved state leaves nothing unsaved: a copy written before is no longer
// the user's work, and offering it at the next start would bring back what they undid.
TEST_F(RecoveryTest, KeeperRemovesItsFileOnceNothingIsUnsaved) {
  ProjectDocument doc;
  doc.Functions[0].Term = doc.Functions[0].EntryText = "x^3";
  doc.MarkModified(false);
  RecoveryKeeper keeper(doc, folder);
  keeper.WriteNow();
  ASSERT_TRUE(keeper.File().Exists());
  doc.Modified = false;
  keeper.Poll();
  EXPECT_FALSE(keeper.File().Exists());
  keeper.WriteNow();  // and an ending program writes none
  EXPECT_FALSE(keeper.File().Exists());
}

TEST_F(RecoveryTest, OnlyFilesNoRunningProgramClaimsAreLeftBehind) {
  ProjectDocument doc;
  doc.Modified = true;
  RecoveryKeeper running(doc, folder);  // a program still running, with unsaved work
  running.WriteNow();
  EXPECT_FALSE(running.LeftBehind());
  // Two earlier runs that ended without saving; the newer one is offered first.
  for (const char* id : {"older", "newer"}) {
    RecoveryFile(folder, id).Write(doc);
    std::filesystem::last_write_time(
        folder + "/recovery-" + id + ".plt",
        std::filesystem::file_time_type::clock::now() -
            std::chrono::hours(std::string(id) == "older" ? 2 : 1));
  }
  RecoveryKeeper next(doc, folder);
  ASSERT_TRUE(next.LeftBehind());
  EXPECT_EQ(next.LeftBehind()->ProjectPath(), folder + "/recovery-newer.plt");
  EXPECT_EQ(LeftRecoveryIds(folder), (std::vector<std::string>{"newer", "older"}));
  // Taken over, a file is this run's own: its save removes it.
  ASSERT_TRUE(next.File().TakeOver(*next.LeftBehind()));
  EXPECT_TRUE(next.File().Exists());
  EXPECT_EQ(next.LeftBehind()->ProjectPath(), folder + "/recovery-older.plt");
  next.Discard();
  EXPECT_FALSE(next.File().Exists());
  EXPECT_TRUE(running.File().Exists());  // never touched by another run
}

}  // namespace
}  // namespace zw
