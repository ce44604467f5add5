/*
 * Checks that SaveFileBytes picks the right way to write for each kind of target: a rename over a
 * plain file, a rewrite in place where other links or foreign ownership must survive, and a direct
 * write for devices, pipes and open descriptors. Most tests save to real files and compare inode,
 * mode, owner and the number of directory entries afterwards. PlanSave is tested on made-up stat
 * data, so its cases need no second user. The last test lets a signal handler look at the files
 * between saves, through globals set beforehand.
 */
#include "files/file_save.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace bromwich {
namespace {

using test::TempDir;

// lstat does not follow links, so a symbolic link is reported as itself and S_ISLNK can tell that
// it is still there.
struct stat LinkStat(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Only the target's own files: no temporary file is left beside them.
std::size_t EntryCount(const TempDir& dir) {
  // The iterator skips "." and ".." but counts other dot files, so a leftover temporary file shows
  // up in the number.
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++n;
  return n;
}

TEST(FileSave, ReplacesARegularFileAtomicallyKeepingOwnerAndMode) {
  TempDir dir;
  const std::string path = dir.File("a.Ldt");
  dir.WriteBytes("a.Ldt", "old");
  // 0640 is not what a new file gets under the usual umask, so finding it afterwards means it was
  // carried over.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  // Only root may give a file to another user. Without root the owner comparison below still runs,
  // on the user's own ids.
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

  // The umask belongs to the whole process, so it is fixed for this one save and then put back. A
  // new file gets 0666 without the bits of 022, which is 0644.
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
  // A relative link target counts from the directory of the link, not from the working directory.
  // Together with the next link this makes a chain of two.
  std::filesystem::create_symlink("sub/target", dir.Path() / "relative");
  std::filesystem::create_symlink(dir.Path() / "relative", dir.Path() / "absolute");
  // The target does not exist yet. Saving has to create sub/later and keep the link.
  std::filesystem::create_symlink("sub/later", dir.Path() / "dangling");

  ASSERT_TRUE(SaveFileBytes(dir.File("absolute"), "through two links"));
  EXPECT_TRUE(S_ISLNK(LinkStat(dir.File("absolute")).st_mode));
  EXPECT_TRUE(S_ISLNK(LinkStat(dir.File("relative")).st_mode));
  EXPECT_EQ(dir.ReadBytes("sub/target"), "through two links");
  EXPECT_EQ(LinkStat(dir.File("sub/target")).st_mode & 07777, 0600u);

  ASSERT_TRUE(SaveFileBytes(dir.File("dangling"), "created"));
  EXPECT_TRUE(S_ISLNK(LinkStat(dir.File("dangling")).st_mode));
  EXPECT_EQ(dir.ReadBytes("sub/later"), "created");
  // The directory "sub" and the three links. The count does not go into "sub".
  EXPECT_EQ(EntryCount(dir), 4u);

  // A link to itself never resolves, so the save has to give up with an error that names the path.
  std::filesystem::create_symlink("loop", dir.Path() / "loop");
  std::string error;
  EXPECT_FALSE(SaveFileBytes(dir.File("loop"), "x", &error));
  EXPECT_NE(error.find("loop"), std::string::npos) << error;
}

TEST(FileSave, RewritesAHardLinkedFileInPlace) {
  TempDir dir;
  // The new text is shorter than this one, so the rewrite must also cut the file, or the old tail
  // would remain.
  dir.WriteBytes("one", "a longer old text");
  std::filesystem::create_hard_link(dir.Path() / "one", dir.Path() / "two");
  const ino_t inode = LinkStat(dir.File("one")).st_ino;
  ASSERT_TRUE(SaveFileBytes(dir.File("two"), "short"));
  EXPECT_EQ(dir.ReadBytes("one"), "short");
  // A rename would give "two" a new inode and leave "one" with the old text. The same inode and a
  // link count of 2 show that both names still share the file.
  EXPECT_EQ(LinkStat(dir.File("two")).st_ino, inode);
  EXPECT_EQ(LinkStat(dir.File("one")).st_nlink, 2u);
}

TEST(FileSave, WritesDevicesAndFifosDirectly) {
  TempDir dir;
  const std::string null = dir.File("null");
  // Character device 1,3 is the null device on Linux. Creating it takes privileges, and without
  // them the whole test is skipped, the FIFO part included.
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "cannot make a character device here (needs root)";
  }
  ASSERT_TRUE(SaveFileBytes(null, "gone"));
  // A save by rename would have put a regular file in the place of the device.
  EXPECT_TRUE(S_ISCHR(LinkStat(null).st_mode));
  std::filesystem::create_symlink("null", dir.Path() / "to-null");
  ASSERT_TRUE(SaveFileBytes(dir.File("to-null"), "gone"));
  EXPECT_TRUE(S_ISCHR(LinkStat(null).st_mode));

  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO blocks until its other end is open, so reader and writer need separate threads.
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
  // Missing parent directories are an error and are not created.
  EXPECT_FALSE(SaveFileBytes(dir.File("no/such/file"), "x", &error));
  EXPECT_NE(error.find("no/such/file"), std::string::npos);
}

TEST(FileSave, DescriptorNamesWriteToTheOpenDescriptorUnlessItIsANamedFile) {
  TempDir dir;
  int pipeEnds[2];
  // The text of 16 bytes fits into the pipe's buffer, so one thread can save first and read
  // afterwards.
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const std::string n = std::to_string(pipeEnds[1]);
  for (const std::string& name : {"/dev/fd/" + n, "/proc/self/fd/" + n}) {
    ASSERT_TRUE(SaveFileBytes(name, "through the pipe")) << name;
    // Filled with zeros and longer than the text, so the 16 bytes read are terminated for the
    // string comparison.
    char got[32] = {};
    EXPECT_EQ(::read(pipeEnds[0], got, sizeof got), 16) << name;
    EXPECT_STREQ(got, "through the pipe") << name;
  }
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);

  // A file already deleted has no name to save to: its descriptor is written.
  const int gone = ::open(dir.File("gone").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(gone, 0);
  // The name is gone but the open descriptor keeps the file alive.
  ASSERT_EQ(::unlink(dir.File("gone").c_str()), 0);
  ASSERT_TRUE(SaveFileBytes("/proc/self/fd/" + std::to_string(gone), "kept"));
  char got[8] = {};
  // pread at offset 0 reads from the start, wherever the save left the file position.
  EXPECT_EQ(::pread(gone, got, sizeof got, 0), 4);
  EXPECT_STREQ(got, "kept");
  EXPECT_EQ(EntryCount(dir), 0u);
  ::close(gone);

  // A named regular file behind the descriptor is saved as that file.
  dir.WriteBytes("named", "old");
  // Opened for reading only: a write through this descriptor would fail, so success shows that the
  // save went by the file's name.
  const int named = ::open(dir.File("named").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(named, 0);
  ASSERT_TRUE(SaveFileBytes("/dev/fd/" + std::to_string(named), "new"));
  EXPECT_EQ(dir.ReadBytes("named"), "new");
  EXPECT_EQ(EntryCount(dir), 1u);
  ::close(named);
}

TEST(FileSave, PlanByPermissionsOwnersLinksAndDirectory) {
  // Builds only the stat fields that the cases vary: type, mode, owner, group and link count.
  const auto file = [](mode_t mode, uid_t uid, gid_t gid, nlink_t links = 1) {
    struct stat st {};
    st.st_mode = S_IFREG | mode;
    st.st_uid = uid;
    st.st_gid = gid;
    st.st_nlink = links;
    return st;
  };
  const auto directory = [](mode_t mode, uid_t uid) {
    struct stat st {};
    st.st_mode = S_IFDIR | mode;
    st.st_uid = uid;
    return st;
  };
  const SaveCaller root{0, 0, {}};
  // An ordinary user with main group 1000 who is also a member of group 50.
  const SaveCaller user{1000, 1000, {1000, 50}};
  const struct stat open = directory(0777, 0), own = directory(0755, 1000);
  // Just one class of permission bits counts. With 0446 the owner is refused although others may
  // write, and with 0606 a member of group 50 is refused by the group's 0. A writable file is
  // replaced only if the new one can get the same owner and group, the directory allows the rename
  // and there is a single link. For owner 1000 and group 7 the user could not set the group, so
  // the file is rewritten in place.
  const struct {
    const char* what;
    struct stat target, dir;
    SaveCaller caller;
    SaveWay way;
  } cases[] = {
      {"root writes anything", file(0444, 1000, 1000), directory(0555, 0), root, SaveWay::Replace},
      {"a read-only file of another user", file(0444, 0, 0), open, user, SaveWay::Refuse},
      {"the owner's bits decide for the owner", file(0446, 1000, 1000), own, user, SaveWay::Refuse},
      {"the group's bits decide for the group", file(0606, 0, 50), open, user, SaveWay::Refuse},
      {"the user's own file", file(0644, 1000, 1000), own, user, SaveWay::Replace},
      {"in a supplementary group", file(0640, 1000, 50), own, user, SaveWay::Replace},
      {"in a group the user is not in", file(0644, 1000, 7), own, user, SaveWay::RewriteInPlace},
      {"another user's writable file", file(0666, 0, 0), open, user, SaveWay::RewriteInPlace},
      {"a group-writable file", file(0664, 0, 50), open, user, SaveWay::RewriteInPlace},
      {"a directory the user may not write", file(0644, 1000, 1000), directory(0755, 0), user,
       SaveWay::RewriteInPlace},
      {"a sticky directory, the user's file", file(0644, 1000, 1000), directory(01777, 0), user,
       SaveWay::Replace},
      {"further hard links", file(0644, 1000, 1000, 2), own, user, SaveWay::RewriteInPlace},
      {"further hard links, root", file(0644, 0, 0, 3), open, root, SaveWay::RewriteInPlace},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlanSave(c.target, c.dir, c.caller), c.way) << c.what;
  }
}

TEST(FileSave, AFailedRewriteInPlaceKeepsTheOldContents) {
  TempDir dir;
  dir.WriteBytes("one", "old");
  std::filesystem::create_hard_link(dir.Path() / "one", dir.Path() / "two");
  // Beyond the file size limit, in a child process: the space cannot be reserved.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write beyond the limit
    // fail with EFBIG, whose text is expected below.
    std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit { 1024, 1024 };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    // 4096 bytes against a limit of 1024. The child reports through its exit status, since a
    // failed expectation there would not reach the parent.
    const bool saved = SaveFileBytes(dir.File("two"), std::string(4096, 'x'), &error);
    ::_exit(!saved && error == "cannot write " + dir.File("two") + ": File too large" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Read through the other link, so this is the shared file itself that kept its text.
  EXPECT_EQ(dir.ReadBytes("one"), "old");
  EXPECT_EQ(EntryCount(dir), 2u);
}

// Stop signals aimed at a thread that saves over and over: none may find a temporary file, nor a
// hard-linked file half rewritten (one letter all through, at one of the two lengths saved).
constexpr std::size_t kLongSave = 256 * 1024, kShortSave = kLongSave / 2;
// The handler cannot take arguments or report to the test framework, so it counts here and the
// test looks at the counts at the end.
std::atomic<int> signalsSeen{0}, signalsAmiss{0};
int watchedDir = -1;
const char* linkedFile = nullptr;
// One byte more than the longest save, so a file that is too long gives a length matching neither
// size.
char seenBytes[kLongSave + 1];

// Async-signal-safe: only system calls.
extern "C" void OnTerm(int) {
  ++signalsSeen;
  // Aligned for the 8-byte fields of the directory records that the kernel places in it.
  alignas(8) char entries[4096];
  ::lseek(watchedDir, 0, SEEK_SET);
  // The raw system call stands in for readdir, which may allocate or lock and so is not allowed in
  // a handler. The descriptor is rewound first, because each call continues where the last one
  // ended.
  const long n = ::syscall(SYS_getdents64, watchedDir, entries, sizeof entries);
  for (long at = 0; at < n;) {
    const auto* entry = reinterpret_cast<const struct dirent64*>(entries + at);
    if (std::strncmp(entry->d_name, ".bromwich-", 10) == 0) ++signalsAmiss;
    // The records vary in length; each one gives the distance to the next.
    at += entry->d_reclen;
  }
  const int fd = ::open(linkedFile, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  std::size_t got = 0;
  // One read may return less than asked for, so this goes on to the end of the file or of the
  // buffer.
  while (got < sizeof seenBytes) {
    const ssize_t r = ::read(fd, seenBytes + got, sizeof seenBytes - got);
    if (r <= 0) break;
    got += static_cast<std::size_t>(r);
  }
  ::close(fd);
  // A whole save has one of the two lengths and a single letter throughout. A mixture of two saves
  // fails one of these tests.
  bool whole = got == kLongSave || got == kShortSave;
  for (std::size_t k = 1; whole && k < got; ++k) whole = seenBytes[k] == seenBytes[0];
  if (!whole) ++signalsAmiss;
}

TEST(FileSave, StopSignalsWaitForTheRenameOrTheRewrite) {
  TempDir dir;
  const std::string linked = dir.File("linked.Ldt");
  dir.WriteBytes("linked.Ldt", std::string(kLongSave, 'a'));
  std::filesystem::create_hard_link(linked, dir.Path() / "other.Ldt");
  // Both globals have to be set before the handler is installed, as it uses them from the first
  // signal on. The string behind the pointer lives until the end of the test.
  linkedFile = linked.c_str();
  watchedDir = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(watchedDir, 0);
  struct sigaction action {
  }, previous{};
  action.sa_handler = OnTerm;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(::sigaction(SIGTERM, &action, &previous), 0);
  // The signals are aimed at the saving thread. One sent to the process could be handled by the
  // sender thread, and then would not interrupt a save.
  const pthread_t saver = ::pthread_self();
  std::atomic<bool> done{false};
  std::thread sender([&] {
    while (!done) {
      ::pthread_kill(saver, SIGTERM);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  for (int k = 0; k < 40; ++k) {
    // Shorter and longer by turns: a short text over a long one is mixed until the file is cut.
    const std::string bytes(k % 2 == 0 ? kShortSave : kLongSave, static_cast<char>('b' + k % 24));
    // One file is replaced by rename and the other rewritten in place, so both ways run under the
    // signals. The letter changes with every round, which makes leftovers of the previous text
    // visible.
    ASSERT_TRUE(SaveFileBytes(dir.File("a.Ldt"), bytes));
    ASSERT_TRUE(SaveFileBytes(linked, bytes));
  }
  done = true;
  // The sender must have ended before the old action comes back, or a late SIGTERM could end the
  // whole test program.
  sender.join();
  ::sigaction(SIGTERM, &previous, nullptr);
  ::close(watchedDir);
  // Without at least one signal handled, the zero below would prove nothing.
  EXPECT_GT(signalsSeen.load(), 0);
  EXPECT_EQ(signalsAmiss.load(), 0);
  EXPECT_EQ(EntryCount(dir), 3u);
}

}  // namespace
}  // namespace bromwich
