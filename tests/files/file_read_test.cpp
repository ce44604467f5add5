/*
 * Checks ReadFileBytes at its size limit, on an endless device, on a pipe and on an empty file,
 * and that a refused read leaves no old contents in the result.
 */
#include "files/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <future>

#include "files/text_file.h"
#include "support/temp_dir.h"

namespace bromwich {
namespace {

using test::TempDir;

TEST(FileRead, RefusesFilesAboveTheLimitBeforeReadingThem) {
  TempDir dir;
  std::string bytes = "old";
  std::string error;
  // A sparse file of 2 GiB: refused from its size alone.
  dir.WriteBytes("huge.Ldt", "");
  std::filesystem::resize_file(dir.Path() / "huge.Ldt", std::uintmax_t{2} << 30);
  EXPECT_FALSE(ReadFileBytes(dir.File("huge.Ldt"), bytes, &error));
  EXPECT_TRUE(bytes.empty());
  EXPECT_NE(error.find("huge.Ldt"), std::string::npos) << error;
  EXPECT_NE(error.find("16 MiB"), std::string::npos) << error;
  // A device that never ends: refused once the limit has been read.
  EXPECT_FALSE(ReadFileBytes("/dev/zero", bytes, &error));
  EXPECT_NE(error.find("16 MiB"), std::string::npos) << error;
  std::vector<Text> lines{U"old"};
  EXPECT_FALSE(ReadTextFileLines("/dev/zero", lines, &error));
  EXPECT_TRUE(lines.empty());

  dir.WriteBytes("edge", std::string(100, 'x'));
  // The limit itself is still allowed: 100 bytes pass with a limit of 100 and fail with 99.
  EXPECT_TRUE(ReadFileBytes(dir.File("edge"), bytes, &error, 100));
  EXPECT_EQ(bytes.size(), 100u);
  EXPECT_FALSE(ReadFileBytes(dir.File("edge"), bytes, &error, 99));
}

TEST(FileRead, ReadsPipesAndEmptyFiles) {
  TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // More than a Linux pipe holds by default (65536 bytes), so the reader has to go on over several
  // reads until the end of the data.
  const std::string sent(200000, 'a');
  // Opening a FIFO for writing blocks until a reader opens it, so the writer needs a thread of its
  // own.
  auto writer = std::async(std::launch::async, [&] { dir.WriteBytes("fifo", sent); });
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(fifo, bytes));
  writer.get();
  EXPECT_EQ(bytes, sent);
  dir.WriteBytes("empty", "");
  ASSERT_TRUE(ReadFileBytes(dir.File("empty"), bytes));
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace bromwich
