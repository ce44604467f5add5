#include "files/file_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <string>

#include "support/temp_dir.h"

namespace bromwich {
namespace {

using test::TempDir;

struct stat LinkStat(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Only the target's own files: no temporary file is left beside them.
std::size_t EntryCount(const TempDir& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++n;
  return n;
}

TEST(FileSave, ReplacesARegularFileAtomicallyKeepingOwnerAndMode) {
  TempDir dir;
  const std::string path = dir.File("a.Ldt");
  dir.WriteBytes("a.Ldt", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
  }
  const struct stat before = LinkStat(path);
  ASSERT_TRUE(SaveFileBytes(path, "new"));
  const struct stat after = LinkStat(path);
  EXPECT_EQ(dir.ReadBytes("a.Ldt"), "new");
  EXPECT_NE(after.st_ino, before.st_ino);  // a new file, renamed over the old one
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(EntryCount(dir), 1u);

  const mode_t mask = ::umask(022);
  ASSERT_TRUE(SaveFileBytes(dir.File("fresh"), ""));
  ::umask(mask);
  EXPECT_EQ(LinkStat(dir.File("fresh")).st_mode & 07777, 0644u);
  EXPECT_EQ(dir.ReadBytes("fresh"), "");
}

TEST(FileSave, FollowsSymbolicLinks) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "sub");
  dir.WriteBytes("sub/target", "old");
  ASSERT_EQ(::chmod(dir.File("sub/target").c_str(), 0600), 0);
  std::filesystem::create_symlink("sub/target", dir.Path() / "relative");
  std::filesystem::create_symlink(dir.Path() / "relative", dir.Path() / "absolute");
  std::filesystem::create_symlink("sub/later", dir.Path() / "dangling");

  ASSERT_TRUE(SaveFileBytes(dir.File("absolute"), "through two links"));
  EXPECT_TRUE(S_ISLNK(LinkStat(dir.File("absolute")).st_mode));
  EXPECT_TRUE(S_ISLNK(LinkStat(dir.File("relative")).st_mode));
  EXPECT_EQ(dir.ReadBytes("sub/target"), "through two links");
  EXPECT_EQ(LinkStat(dir.File("sub/target")).st_mode & 07777, 0600u);

  ASSERT_TRUE(SaveFileBytes(dir.File("dangling"), "created"));
  EXPECT_TRUE(S_ISLNK(LinkStat(dir.File("dangling")).st_mode));
  EXPECT_EQ(dir.ReadBytes("sub/later"), "created");
  EXPECT_EQ(EntryCount(dir), 4u);

  std::filesystem::create_symlink("loop", dir.Path() / "loop");
  std::string error;
  EXPECT_FALSE(SaveFileBytes(dir.File("loop"), "x", &error));
  EXPECT_NE(error.find("loop"), std::string::npos) << error;
}

TEST(FileSave, RewritesAHardLinkedFileInPlace) {
  TempDir dir;
  dir.WriteBytes("one", "a longer old text");
  std::filesystem::create_hard_link(dir.Path() / "one", dir.Path() / "two");
  const ino_t inode = LinkStat(dir.File("one")).st_ino;
  ASSERT_TRUE(SaveFileBytes(dir.File("two"), "short"));
  EXPECT_EQ(dir.ReadBytes("one"), "short");
  EXPECT_EQ(LinkStat(dir.File("two")).st_ino, inode);
  EXPECT_EQ(LinkStat(dir.File("one")).st_nlink, 2u);
}

TEST(FileSave, WritesDevicesAndFifosDirectly) {
  TempDir dir;
  const std::string null = dir.File("null");
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "cannot make a character device here (needs root)";
  }
  ASSERT_TRUE(SaveFileBytes(null, "gone"));
  EXPECT_TRUE(S_ISCHR(LinkStat(null).st_mode));
  std::filesystem::create_symlink("null", dir.Path() / "to-null");
  ASSERT_TRUE(SaveFileBytes(dir.File("to-null"), "gone"));
  EXPECT_TRUE(S_ISCHR(LinkStat(null).st_mode));

  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto reader = std::async(std::launch::async, [&] { return dir.ReadBytes("fifo"); });
  ASSERT_TRUE(SaveFileBytes(fifo, "through the pipe"));
  EXPECT_EQ(reader.get(), "through the pipe");
  EXPECT_TRUE(S_ISFIFO(LinkStat(fifo).st_mode));
  EXPECT_EQ(EntryCount(dir), 3u);
}

TEST(FileSave, RefusesDirectoriesAndMissingFolders) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() / "sub");
  std::string error;
  EXPECT_FALSE(SaveFileBytes(dir.File("sub"), "x", &error));
  EXPECT_NE(error.find("sub"), std::string::npos);
  EXPECT_FALSE(SaveFileBytes(dir.File("no/such/file"), "x", &error));
  EXPECT_NE(error.find("no/such/file"), std::string::npos);
}

}  // namespace
}  // namespace bromwich
