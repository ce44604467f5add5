#include "files/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

namespace bromwich {
namespace {

using test::TempDir;

TEST(TextFile, ReadsUtf8Cp932AndLf) {
  TempDir dir;
  // "α=1", "ステップ①" in CP932 (① is one of the NEC special characters), LF line ends.
  dir.WriteBytes("sjis.Prg", "\x83\xBF=1\n\x83\x58\x83\x65\x83\x62\x83\x76\x87\x40\n");
  dir.WriteBytes("utf8.Prg", "\xEF\xBB\xBF\xCE\xB1=1\r\n\xE2\x91\xA0\r\n");
  std::vector<Text> lines;
  ASSERT_TRUE(ReadTextFileLines(dir.File("sjis.Prg"), lines));
  EXPECT_EQ(lines, (std::vector<Text>{U"α=1", U"ステップ①"}));
  ASSERT_TRUE(ReadTextFileLines(dir.File("utf8.Prg"), lines));
  EXPECT_EQ(lines, (std::vector<Text>{U"α=1", U"①"}));
  // Bytes that are neither UTF-8 nor CP932 are replaced, not lost with their neighbours.
  EXPECT_EQ(DecodeFileBytes("a\x80"
                            "b"),
            U"a\uFFFDb");
}

// Files with a UTF-16 byte-order mark, as Windows editors save "Unicode" text.
TEST(TextFile, ReadsUtf16WithAByteOrderMark) {
  EXPECT_EQ(DecodeFileBytes(std::string("\xFF\xFE\xB1\x03=\0001\0\r\0\n\0\x3D\xD8\x00\xDE", 16)),
            U"α=1\r\n\U0001F600");
  EXPECT_EQ(DecodeFileBytes(std::string("\xFE\xFF\x03\xB1\0=\0001", 8)), U"α=1");
  // A lone surrogate and an odd last byte are replaced.
  EXPECT_EQ(DecodeFileBytes(std::string("\xFF\xFE\x00\xD8x\0!", 7)), U"\uFFFDx\uFFFD");
  EXPECT_EQ(DecodeFileBytes("\xFF\xFE"), U"");
}

// Reading a file cuts UTF-8 into lines before decoding them (no copy of the whole text); the
// lines are those of decoding the whole file and cutting it afterwards.
TEST(TextFile, ReadingLineByLineEqualsDecodingTheWholeFile) {
  TempDir dir;
  const std::string cases[] = {
      "",
      "\n",
      "a\r\n\r\nb\rc\n",
      "\xEF\xBB\xBF\xCE\xB1=1\r\n\xEF\xBF\xBD\r\n",  // byte-order mark, a real U+FFFD
      "\x83\xBF=1\r\n\x83\x58\x83\x65",              // CP932
      "ok\r\n\xE2\x91\r\n\xA0",                      // a sequence cut by a line break
      std::string("\xFF\xFE"
                  "a\0\n\0b\0",
                  8),  // UTF-16
      std::string("x\0y\r", 4),
  };
  for (const std::string& bytes : cases) {
    dir.WriteBytes("f", bytes);
    std::vector<Text> lines;
    ASSERT_TRUE(ReadTextFileLines(dir.File("f"), lines));
    EXPECT_EQ(lines, SplitLines(DecodeFileBytes(bytes))) << bytes;
  }
}

TEST(TextFile, MissingFileFailsWithADescription) {
  TempDir dir;
  std::vector<Text> lines{U"old"};
  std::string error;
  EXPECT_FALSE(ReadTextFileLines(dir.File("none.Ldt"), lines, &error));
  EXPECT_TRUE(lines.empty());
  EXPECT_NE(error.find("none.Ldt"), std::string::npos);
  // A directory opens as a stream on this platform but is no file to read.
  lines = {U"old"};
  EXPECT_FALSE(ReadTextFileLines(dir.Path().string(), lines, &error));
  EXPECT_TRUE(lines.empty());
  EXPECT_NE(error.find(dir.Path().string()), std::string::npos);
}

TEST(TextFile, WritesUtf8CrLfAndReplacesAtomically) {
  TempDir dir;
  ASSERT_TRUE(WriteTextFile(dir.File("a.Txt"), U"α\nb\r\nc\r"));
  EXPECT_EQ(dir.ReadBytes("a.Txt"), "\xCE\xB1\r\nb\r\nc\r\n");
  ASSERT_TRUE(WriteTextFile(dir.File("a.Txt"), U"new"));
  EXPECT_EQ(dir.ReadBytes("a.Txt"), "new");
  // A target that cannot be replaced (a directory) fails and leaves no temporary file behind.
  std::filesystem::create_directory(dir.Path() / "sub");
  dir.WriteBytes("sub/keep", "x");
  std::string error;
  EXPECT_FALSE(WriteTextFile(dir.File("sub"), U"text", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(WriteTextFile(dir.File("no/such/dir.Txt"), U"text"));
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
    ++entries;
    (void)e;
  }
  EXPECT_EQ(entries, 2);  // a.Txt and sub
  EXPECT_EQ(dir.ReadBytes("sub/keep"), "x");
}

}  // namespace
}  // namespace bromwich
