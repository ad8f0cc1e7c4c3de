// Saving into places others can reach or the user has protected: links, read-only and
// hard-linked files, leftovers of killed writers, and the recovery folder.
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "persistence/file_error.h"
#include "persistence/project_file.h"
#include "project/recovery_keeper.h"
#include "platform/system_error_text.h"
#include "sample_documents.h"

namespace zw {
namespace {

namespace fs = std::filesystem;

std::string Text(const std::string& path) {
  const test::Bytes bytes = test::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

void Put(const std::string& path, const std::string& text) {
  test::WriteFile(path, test::Bytes(text.begin(), text.end()));
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The process id of a process that has ended.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Another account for the tests that need one: "nobody" where it exists, usable only by root.
const passwd* OtherAccount() { return ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr; }

class HostileFiles : public ::testing::Test {
 protected:
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  std::vector<std::string> Names(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string dir = test::TempDir();
  ProjectDocument doc = test::WorkedExample();
};

TEST_F(HostileFiles, AReadOnlyProjectIsRefusedAndLeftAlone) {
  const std::string path = dir + "/fest.plt";
  Put(path, "old");
  ::chmod(path.c_str(), 0444);
  try {
    SaveProject(path, doc);
    ADD_FAILURE() << "saved over a read-only file";
  } catch (const FileError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Datei \"" + path + "\" kann nicht erstellt werden. Zugriff verweigert.");
  }
  EXPECT_EQ(Text(path), "old");
  EXPECT_EQ(ModeOf(path), 0444u);
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"fest.plt"}));
}

TEST_F(HostileFiles, AHardLinkedProjectIsWrittenInPlaceKeepingLinkOwnerAndGroup) {
  const std::string path = dir + "/a.plt", twin = dir + "/b.plt";
  Put(path, std::string(100000, 'x'));  // longer than the new content: the rest must go
  ASSERT_EQ(::link(path.c_str(), twin.c_str()), 0);
  const passwd* other = OtherAccount();
  if (other) {
    ASSERT_EQ(::chown(path.c_str(), other->pw_uid, other->pw_gid), 0);
  }
  struct stat before;
  ::stat(path.c_str(), &before);
  SaveProject(path, doc);
  struct stat after;
  ::stat(path.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_nlink, 2u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(test::ReadFile(twin), SaveProjectBytes(doc));
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"a.plt", "b.plt"}));
  if (!other) GTEST_SKIP() << "owner kept only checked as root with an account \"nobody\"";
}

TEST_F(HostileFiles, LinksAreFollowedEvenToAFileNotYetThereAndLoopsAreRefused) {
  fs::create_directory(dir + "/real");
  fs::create_symlink("real/neu.plt", dir + "/neu.plt");  // dangling, relative
  fs::create_symlink(dir + "/neu.plt", dir + "/chain.plt");
  SaveProject(dir + "/chain.plt", doc);
  EXPECT_TRUE(fs::is_symlink(dir + "/neu.plt"));
  EXPECT_TRUE(fs::is_symlink(dir + "/chain.plt"));
  EXPECT_EQ(test::ReadFile(dir + "/real/neu.plt"), SaveProjectBytes(doc));
  fs::create_symlink("loop2.plt", dir + "/loop1.plt");
  fs::create_symlink("loop1.plt", dir + "/loop2.plt");
  EXPECT_THROW(SaveProject(dir + "/loop1.plt", doc), FileError);
  EXPECT_TRUE(fs::is_symlink(dir + "/loop1.plt"));
}

// The unnamed temporary leaves nothing; named ones of earlier writers that are gone are
// removed by the next save in their folder, and nothing else is.
TEST_F(HostileFiles, ASaveRemovesOnlyTheTemporariesOfWritersThatAreGone) {
  const std::string gone = ".p.plt.zw-" + std::to_string(EndedProcess()) + "-a1B2c3";
  const std::string running = ".p.plt.zw-" + std::to_string(::getppid()) + "-a1B2c3";
  const std::vector<std::string> kept = {".p.plt.a1B2c3", ".p.plt.zw-x-a1B2c3", "p.plt.zw-1-a1B2c3"};
  for (const std::string& name : kept) Put(dir + "/" + name, "user's");
  Put(dir + "/" + gone, "stale");
  Put(dir + "/" + running, "being written");
  SaveProject(dir + "/other.plt", doc);
  std::vector<std::string> expected = kept;
  expected.push_back(running);
  expected.push_back("other.plt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(dir), expected);
}

class HostileRecovery : public HostileFiles {
 protected:
  void SetUp() override { doc.Modified = true; }
  std::string folder = dir + "/state/zeichwerk";
};

TEST_F(HostileRecovery, FilesArePrivateAndNoPlantedLinkIsWrittenThrough) {
  doc.FileName = dir + "/own.plt";
  RecoveryKeeper keeper(doc, folder);
  EXPECT_EQ(ModeOf(dir + "/state"), 0700u);
  EXPECT_EQ(ModeOf(folder), 0700u);
  const std::string victim = dir + "/victim", nameVictim = dir + "/victim.name";
  Put(victim, "root only");
  Put(nameVictim, "root only");
  const RecoveryFile& file = keeper.File();
  const std::string nameFile = file.ProjectPath().substr(0, file.ProjectPath().size() - 4) + ".name";
  fs::create_symlink(victim, file.ProjectPath());
  fs::create_symlink(nameVictim, nameFile);
  keeper.WriteNow();
  EXPECT_EQ(Text(victim), "root only");
  EXPECT_EQ(Text(nameVictim), "root only");
  for (const std::string& path : {file.ProjectPath(), nameFile}) {
    EXPECT_FALSE(fs::is_symlink(path)) << path;
    EXPECT_EQ(ModeOf(path), 0600u) << path;
  }
  EXPECT_EQ(file.FormerFileName(), doc.FileName);
}

TEST_F(HostileRecovery, AFolderOthersControlIsRefusedWithOneMessage) {
  struct Case {
    const char* what;
    mode_t mode;
    bool otherOwner;
  };
  for (const Case& c : {Case{"group may write", 0770, false}, Case{"others may write", 0707, false},
                        Case{"another account owns it", 0700, true}}) {
    SCOPED_TRACE(c.what);
    const passwd* other = OtherAccount();
    if (c.otherOwner && !other) {
      std::printf("skipped \"%s\": needs root and an account \"nobody\"\n", c.what);
      continue;
    }
    fs::remove_all(dir + "/state");
    fs::create_directories(folder);
    ::chmod(folder.c_str(), c.mode);
    // Planted by whoever controls the folder: neither offered nor written over.
    Put(folder + "/recovery-planted.plt", "planted");
    if (c.otherOwner) {
      ASSERT_EQ(::chown(folder.c_str(), other->pw_uid, other->pw_gid), 0);
    }
    RecoveryKeeper keeper(doc, folder);
    std::vector<std::string> told;
    keeper.ReportFailure = [&](const std::string& text) { told.push_back(text); };
    EXPECT_FALSE(keeper.LeftBehind());
    keeper.WriteNow();
    keeper.Poll();
    keeper.WriteNow();
    EXPECT_FALSE(keeper.File().Exists());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(SystemErrorText(kForeignFolder)), std::string::npos) << told[0];
  }
}

TEST_F(HostileRecovery, LocksOfEndedRunsGoAtTheStart) {
  fs::create_directories(folder);
  ::chmod(folder.c_str(), 0700);
  Put(folder + "/recovery-killed.lock", "");
  RecoveryClaim running(folder, "running");
  ASSERT_TRUE(running.Held());
  RecoveryKeeper keeper(doc, folder);
  EXPECT_FALSE(fs::exists(folder + "/recovery-killed.lock"));
  EXPECT_TRUE(fs::exists(folder + "/recovery-running.lock"));
}

}  // namespace
}  // namespace zw
