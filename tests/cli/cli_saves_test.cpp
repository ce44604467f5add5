// bromwich-cli --output as a process: the names of open descriptors, and a save by a user who is
// not the target's owner (run as nobody where the tests run as root).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "cli/run_tool.h"
#include "support/temp_dir.h"

namespace bromwich::cli {
namespace {

using bromwich::test::TempDir;
using test::Shell;

// Finding this text in a target or in the piped output shows that the data were really written
// there.
constexpr const char* kDataHeader = "Word Number,  Tend";

TEST(CliSaves, DescriptorNamesWriteToPipes) {
  TempDir dir;
  dir.WriteBytes("one.Prg", "Return 1/(p+1)\r\nEnd\r\n");
  for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "/dev/stderr"}) {
    // The pipe carries standard output only, so for /dev/stderr the redirection joins standard
    // error to it; otherwise the data would never reach cat.
    const std::string swap = std::string(name) == "/dev/stderr" ? " 2>&1" : "";
    // The descriptor is a pipe here, which can only be written to: it cannot be replaced by
    // renaming a finished file over its name.
    const auto p = Shell(dir, "$CLI invert --N 4 --output " + std::string(name) + " " +
                                  dir.File("one.Prg") + swap + " | cat");
    EXPECT_EQ(p.status, kExitOk) << name << p.err;
    EXPECT_NE(p.out.find(kDataHeader), std::string::npos) << name << p.out;
  }
}

TEST(CliSaves, AnotherUsersFileIsRefusedOrKeepsItsOwner) {
  // Only root can switch to nobody with runuser, and root itself would not be stopped by the file
  // modes.
  if (::geteuid() != 0 || ::access("/usr/sbin/runuser", X_OK) != 0) {
    GTEST_SKIP() << "needs root and runuser to save as nobody";
  }
  TempDir dir;
  // Anyone may create files in this directory, so the refusal below must come from the mode of the
  // target and not from the directory.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  dir.WriteBytes("one.Prg", "Return 1/(p+1)\r\nEnd\r\n");
  dir.WriteBytes("readonly.Ldt", "old\r\n");
  dir.WriteBytes("shared.Ldt", "old\r\n");
  // Nobody falls under the last digit of each mode: 4 allows only reading, 6 also writing.
  ASSERT_EQ(::chmod(dir.File("readonly.Ldt").c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir.File("shared.Ldt").c_str(), 0666), 0);
  const auto save = [&dir](const char* target) {
    return Shell(dir, "runuser -u nobody -- $CLI invert --N 4 --output " + dir.File(target) + " " +
                          dir.File("one.Prg"));
  };
  const auto refused = save("readonly.Ldt");
  EXPECT_EQ(refused.status, kExitFailed);
  EXPECT_EQ(refused.err, "bromwich-cli invert: cannot write " + dir.File("readonly.Ldt") +
                             ": Permission denied\n");
  // The refused save must leave the old content whole, not truncated.
  EXPECT_EQ(dir.ReadBytes("readonly.Ldt"), "old\r\n");

  struct stat before {
  }, after{};
  ASSERT_EQ(::stat(dir.File("shared.Ldt").c_str(), &before), 0);
  const auto shared = save("shared.Ldt");
  EXPECT_EQ(shared.status, kExitOk) << shared.err;
  ASSERT_EQ(::stat(dir.File("shared.Ldt").c_str(), &after), 0);
  EXPECT_NE(dir.ReadBytes("shared.Ldt").find(kDataHeader), std::string::npos);
  EXPECT_EQ(after.st_ino, before.st_ino);  // rewritten in place: owner and group kept
  EXPECT_EQ(after.st_uid, 0u);
  EXPECT_EQ(after.st_gid, 0u);
  // The mask drops the file type and keeps the permission bits.
  EXPECT_EQ(after.st_mode & 07777, 0666u);
  // A temporary file left behind would raise the count to 6.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 5u);  // the program, both targets, the captured streams
}

}  // namespace
}  // namespace bromwich::cli
