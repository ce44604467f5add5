// Program files: exactly the editor text, also as Japanese Windows systems wrote it (CP932
// bytes, CR LF or CR line ends).

#include "calculator/core/program_file.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "calculator/core/sample_programs.h"
#include "support/temp_dir.h"

namespace bromwich {
namespace {

using test::TempDir;

// The UTF-8 text in CP932 bytes (the C library's converter).
std::string ToCp932(const std::string& utf8) {
  // iconv_open takes the target encoding first and the source second.
  iconv_t cd = iconv_open("CP932", "UTF-8");
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  // CP932 needs at most two bytes for a character, so twice the UTF-8 length is always enough
  // room. The input is copied because iconv wants a pointer to non-const characters.
  std::string in = utf8, out(utf8.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  // iconv moves the pointers and counts the rest down as it goes. It returns -1 when a character
  // has no CP932 form, which fails the test.
  EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1));
  iconv_close(cd);
  // outLeft is the unused room, so this cuts off the zero bytes behind the converted text.
  out.resize(out.size() - outLeft);
  return out;
}

TEST(ProgramFile, RoundTripsTheEditorText) {
  TempDir dir;
  const std::string path = dir.File("p.Prg");
  ASSERT_TRUE(WriteProgramFile(path, U"a"));
  EXPECT_EQ(dir.ReadBytes("p.Prg"), "a\r\n");
  Text program;
  ASSERT_TRUE(ReadProgramFile(path, program));
  // Writing adds a CR LF at the end and reading leaves it out, so "a" comes back without a line
  // break.
  EXPECT_EQ(program, U"a");

  const Text multi = U"α=1\r\n\r\nreturn exp(-α*p)/p\r\nend\r\n";
  ASSERT_TRUE(WriteProgramFile(path, multi));
  ASSERT_TRUE(ReadProgramFile(path, program));
  EXPECT_EQ(program, multi);
  ASSERT_TRUE(ReadProgramFile(path, program, nullptr, /*skipEmptyLines=*/true));
  // Both empty lines go: the one in the middle and the one after the last line break, so the text
  // now ends with "end".
  EXPECT_EQ(program, U"α=1\r\nreturn exp(-α*p)/p\r\nend");
}

TEST(ProgramFile, ReadingJoinsLinesWithoutATrailingBreak) {
  TempDir dir;
  dir.WriteBytes("p.Prg", "x\n\ny");
  Text program = U"unchanged";
  ASSERT_TRUE(ReadProgramFile(dir.File("p.Prg"), program));
  // A single LF ends a line here as well. The lines "x", "" and "y" are joined by CR LF, with none
  // after the last.
  EXPECT_EQ(program, U"x\r\n\r\ny");
  program = U"unchanged";
  EXPECT_FALSE(ReadProgramFile(dir.File("missing.Prg"), program));
  // A failed read leaves the caller's text alone.
  EXPECT_EQ(program, U"unchanged");
}

TEST(ProgramFile, EverySampleReadsBackFromACp932File) {
  TempDir dir;
  int encoded = 0;
  for (const auto& sample : BuiltInSamples()) {
    const std::string bytes = ToCp932(ToUtf8(sample.text));
    // Plain ASCII has the same bytes in both encodings. Counting the samples whose bytes differ
    // proves that the loop really read CP932 and not UTF-8.
    encoded += bytes != ToUtf8(sample.text) ? 1 : 0;
    dir.WriteBytes("sjis.Prg", bytes);
    Text program;
    ASSERT_TRUE(ReadProgramFile(dir.File("sjis.Prg"), program)) << sample.key;
    // The file ends with the text's own line break, so the last line break is not read back.
    EXPECT_EQ(program + U"\r\n", sample.text) << sample.key;
  }
  EXPECT_EQ(encoded, 9);  // all but the two samples in plain ASCII
}

TEST(ProgramFile, LineEndsAtCrOrCrLf) {
  TempDir dir;
  // A CR directly before a CR LF is a line end of its own, so CR CR LF leaves an empty line behind
  // ξ=1. A file with just a line break reads as the empty text and replaces "old".
  const std::pair<const char*, std::u32string_view> cases[] = {
      {"x\r\n\r\ny\r\n", U"x\r\n\r\ny"},
      {"x\r\ry", U"x\r\n\r\ny"},
      {"\xCE\xBE=1\r\r\n", U"ξ=1\r\n"},
      {"\r\n", U""},
  };
  for (const auto& [bytes, text] : cases) {
    dir.WriteBytes("p.Prg", bytes);
    Text program = U"old";
    ASSERT_TRUE(ReadProgramFile(dir.File("p.Prg"), program));
    EXPECT_EQ(program, text) << bytes;
  }
}

TEST(ProgramFile, WritingAddsOneCrLfAndAFailedWriteKeepsTheOldFile) {
  TempDir dir;
  const std::string path = dir.File("p.Prg");
  ASSERT_TRUE(WriteProgramFile(path, U"ξ=1\nReturn ξ\r\nend"));
  // The bare LF in the text is written as CR LF, and the last line gets one although the text has
  // none.
  EXPECT_EQ(dir.ReadBytes("p.Prg"), "\xCE\xBE=1\r\nReturn \xCE\xBE\r\nend\r\n");
  Text program;
  ASSERT_TRUE(ReadProgramFile(path, program));
  EXPECT_EQ(program, U"ξ=1\r\nReturn ξ\r\nend");

  std::string error;
  // The directory "none" does not exist, so the file cannot be created and the reason goes to the
  // error text.
  EXPECT_FALSE(WriteProgramFile(dir.File("none/p.Prg"), U"a", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dir.ReadBytes("p.Prg"), "\xCE\xBE=1\r\nReturn \xCE\xBE\r\nend\r\n");
}

}  // namespace
}  // namespace bromwich
