// Only regular files are read or replaced: a FIFO, a folder or a device is refused at once
// with the file's message and a reason, and a FIFO or device as the target of a save stays
// what it was. A link is followed: saving over it writes the file it names.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "persistence/project_file.h"
#include "persistence/settings_file.h"
#include "platform/system_error_text.h"
#include "platform/user_paths.h"
#include "sample_documents.h"

namespace zw {
namespace {

// A test that would block is ended by the alarm instead of hanging the suite.
class NoBlocking {
 public:
  NoBlocking() { ::alarm(20); }
  ~NoBlocking() { ::alarm(0); }
};

class NonRegularFiles : public ::testing::Test {
 protected:
  void SetUp() override { dir = test::TempDir(); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Fifo(const std::string& name) {
    const std::string path = dir + "/" + name;
    EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
    return path;
  }
  static std::string LoadError(const std::string& path) {
    ProjectDocument doc;
    try {
      LoadProject(path, doc, "");
    } catch (const FileError& e) {
      return e.what();
    }
    return "loaded";
  }
  static std::string SaveError(const std::string& path) {
    try {
      SaveProject(path, test::WorkedExample());
    } catch (const FileError& e) {
      return e.what();
    }
    return "saved";
  }
  std::string dir;
};

std::string Refused(const std::string& path, const char* what, int reason) {
  return "Datei \"" + FullPath(path) + "\" kann nicht " + what + " werden. " +
         SystemErrorText(reason);
}

TEST_F(NonRegularFiles, OnlyRegularFilesAreOpened) {
  NoBlocking guard;
  const std::string fifo = Fifo("p.plt");
  const std::string link = dir + "/link.plt";
  std::filesystem::create_symlink(fifo, link);
  struct Case {
    std::string path;
    int reason;
  };
  const Case cases[] = {
      {fifo, kNotRegularFile}, {link, kNotRegularFile}, {dir, EISDIR},
      {"/dev/null", kNotRegularFile}, {dir + "/missing.plt", ENOENT},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.path), Refused(c.path, "geöffnet", c.reason));

  // A settings file that is a FIFO reads as missing: the built-in defaults.
  ProjectDocument doc;
  doc.View.xScale = 7;
  LoadSettings(doc, false, fifo);
  EXPECT_EQ(doc.View.xScale, 50);
}

TEST_F(NonRegularFiles, NoFifoOrFolderIsReplacedBySaving) {
  NoBlocking guard;
  const std::string fifo = Fifo("p.plt");
  const std::string link = dir + "/link.plt";
  std::filesystem::create_symlink(fifo, link);
  EXPECT_EQ(SaveError(fifo), Refused(fifo, "erstellt", kNotRegularFile));
  EXPECT_EQ(SaveError(link), Refused(link, "erstellt", kNotRegularFile));
  EXPECT_EQ(SaveError(dir), Refused(dir, "erstellt", EISDIR));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);  // no temporary

  // Saving over a link to a regular file writes that file; the link stays a link.
  const std::string target = dir + "/real.plt", fileLink = dir + "/file-link.plt";
  test::WriteFile(target, {1, 2, 3});
  std::filesystem::create_symlink(target, fileLink);
  EXPECT_EQ(SaveError(fileLink), "saved");
  EXPECT_TRUE(std::filesystem::is_symlink(fileLink));
  EXPECT_EQ(test::ReadFile(target), SaveProjectBytes(test::WorkedExample()));
}

TEST_F(NonRegularFiles, NoDeviceIsReplacedBySaving) {
  // A device node of our own (the one of /dev/null), so no real device is at stake.
  const std::string device = dir + "/device.plt";
  if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
    GTEST_SKIP() << "creating a device node needs root (CAP_MKNOD)";
  EXPECT_EQ(SaveError(device), Refused(device, "erstellt", kNotRegularFile));
  struct stat st;
  ASSERT_EQ(::stat(device.c_str(), &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(LoadError(device), Refused(device, "geöffnet", kNotRegularFile));
}

}  // namespace
}  // namespace zw
