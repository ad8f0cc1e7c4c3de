// Files are replaced whole or not at all: Settings.ini and the project file alike.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/atomic_replace.h"
#include "platform/ini_file.h"
#include "sample_documents.h"

namespace zw {
namespace {

std::string Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t Entries(const std::string& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir),
                                                std::filesystem::directory_iterator()));
}

TEST(AtomicReplace, FailureLeavesTheOldFileAndNoTemporaryOne) {
  const std::string dir = test::TempDir();
  const std::string path = dir + "/Settings.ini";
  ASSERT_EQ(AtomicReplace(path, "old"), 0);
  EXPECT_EQ(AtomicReplace(path, [](int) { return ENOSPC; }), ENOSPC);
  EXPECT_THROW(AtomicReplace(path, [](int) -> int { throw std::runtime_error("stop"); }),
               std::runtime_error);
  EXPECT_EQ(AtomicReplace(dir, "x"), EISDIR);
  EXPECT_EQ(AtomicReplace(dir + "/missing/Settings.ini", "x"), ENOENT);
  EXPECT_EQ(Text(path), "old");
  EXPECT_EQ(Entries(dir), 1u);
  std::filesystem::remove_all(dir);
}

TEST(AtomicReplace, SettingsWritesKeepALinkAndItsTargetsPermissions) {
  const std::string dir = test::TempDir();
  const std::string target = dir + "/real.ini";
  const std::string link = dir + "/Settings.ini";
  ASSERT_EQ(AtomicReplace(target, "[General]\nxScale=50\n"), 0);
  std::filesystem::permissions(target, std::filesystem::perms(0600));
  std::filesystem::create_symlink(target, link);
  IniFile ini(link);
  ASSERT_TRUE(ini.WriteString("General", "xScale", "20"));
  ASSERT_TRUE(ini.WriteString("Axial", "ShowGrid", "1"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Text(target), "[General]\nxScale=20\n\n[Axial]\nShowGrid=1\n");
  EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms(0600));
  EXPECT_EQ(Entries(dir), 2u);  // no temporary file left behind
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zw
