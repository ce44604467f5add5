#include "calculator/core/program_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace bromwich {
namespace {

using test::TempDir;

TEST(ProgramFile, RoundTripsTheEditorText) {
  TempDir dir;
  const std::string path = dir.File("p.Prg");
  ASSERT_TRUE(WriteProgramFile(path, U"a"));
  EXPECT_EQ(dir.ReadBytes("p.Prg"), "a\r\n");
  Text program;
  ASSERT_TRUE(ReadProgramFile(path, program));
  EXPECT_EQ(program, U"a");

  const Text multi = U"α=1\r\n\r\nreturn exp(-α*p)/p\r\nend\r\n";
  ASSERT_TRUE(WriteProgramFile(path, multi));
  ASSERT_TRUE(ReadProgramFile(path, program));
  EXPECT_EQ(program, multi);
  ASSERT_TRUE(ReadProgramFile(path, program, nullptr, /*skipEmptyLines=*/true));
  EXPECT_EQ(program, U"α=1\r\nreturn exp(-α*p)/p\r\nend");
}

TEST(ProgramFile, ReadingJoinsLinesWithoutATrailingBreak) {
  TempDir dir;
  dir.WriteBytes("p.Prg", "x\n\ny");
  Text program = U"unchanged";
  ASSERT_TRUE(ReadProgramFile(dir.File("p.Prg"), program));
  EXPECT_EQ(program, U"x\r\n\r\ny");
  program = U"unchanged";
  EXPECT_FALSE(ReadProgramFile(dir.File("missing.Prg"), program));
  EXPECT_EQ(program, U"unchanged");
}

}  // namespace
}  // namespace bromwich
