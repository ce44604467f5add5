/*
 * Checks the memory browser, which shows the variables and arrays held by a calculator session.
 * Lines typed into the session or a program run create the memories, FillMemoryList lists one page
 * of them, and ShowMemoryDetail opens a row of that list. The global page has its own constant,
 * while program pages count from 0 and exist once a program has run. Rows are addressed by
 * position, so erasing one shifts those below it. The recording display counts how often the
 * session asks for the lists to be emptied.
 */
#include "calculator/core/memory_rows.h"

#include <gtest/gtest.h>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/interpreter_context.h"
#include "support/recording_display.h"

namespace bromwich {
namespace {

std::vector<std::string> Utf8(const std::vector<Text>& lines) {
  std::vector<std::string> out;
  for (const Text& line : lines) out.push_back(ToUtf8(line));
  return out;
}

class MemoryRowsTest : public ::testing::Test {
 protected:
  // A failed ASSERT returns from this helper but not from the calling test, so the message carries
  // the line for finding the cause.
  void Enter(const char* line) { ASSERT_TRUE(session.Enter(FromUtf8(line)).ok) << line; }

  // The session is given the address of this display, so the display is declared first: it is
  // built earlier and destroyed later.
  test::RecordingDisplay display;
  CalculatorSession session{&display};
};

TEST_F(MemoryRowsTest, GlobalLinesInMemoryOrder) {
  Enter("x=1+2j");
  Enter("Dim A(3), M(1,2)");
  Enter("y=π");
  const MemoryListing listing = FillMemoryList(session, kGlobalPage);
  EXPECT_FALSE(listing.hasFrameTexts);
  EXPECT_EQ(Utf8(listing.lines),
            (std::vector<std::string>{"x=1+2j", "A(3)", "M(1,2)", "y=3.14159"}));
  session.SetSingleDisplay(false);
  // The digits are chosen when the list is filled, so the stored y shows 15 digits instead of 6
  // without being entered again.
  EXPECT_EQ(ToUtf8(FillMemoryList(session, kGlobalPage).lines[3]), "y=3.14159265358979");
}

TEST_F(MemoryRowsTest, ArrayPanelLines) {
  Enter("Dim A(3), M(1,2)");
  Enter("A(2)=5");
  Enter("M(1,2)=1j");
  const MemoryDetail vector = ShowMemoryDetail(session, kGlobalPage, 0, U"");
  EXPECT_EQ(vector.kind, MemoryDetail::Kind::Array);
  EXPECT_EQ(ToUtf8(vector.caption), "Global 配列 A(3) の値");
  // Dim gives the highest index and counting starts at 0, so A(3) has 4 elements and M(1,2) has 2
  // * 3 = 6, with the last index running fastest.
  EXPECT_EQ(Utf8(vector.elements),
            (std::vector<std::string>{"(  0 )=0", "(  1 )=0", "(  2 )=5", "(  3 )=0"}));
  const MemoryDetail matrix = ShowMemoryDetail(session, kGlobalPage, 1, U"");
  EXPECT_EQ(Utf8(matrix.elements),
            (std::vector<std::string>{"(  0 ,  0 )=0", "(  0 ,  1 )=0", "(  0 ,  2 )=0",
                                      "(  1 ,  0 )=0", "(  1 ,  1 )=0", "(  1 ,  2 )=1j"}));
}

TEST_F(MemoryRowsTest, IndexPadding) {
  EXPECT_EQ(ToUtf8(PaddedIndex(0)), "(  0");
  EXPECT_EQ(ToUtf8(PaddedIndex(10)), "( 10");
  EXPECT_EQ(ToUtf8(PaddedIndex(100)), "(100");
  // Indexes are padded to three places, and a longer one takes the room it needs and is not cut.
  EXPECT_EQ(ToUtf8(PaddedIndex(1000)), "(1000");
  Enter("Dim B(1000)");
  const MemoryDetail detail = ShowMemoryDetail(session, kGlobalPage, 0, U"");
  // The indexes 0 to 1000 make 1001 elements. ASSERT stops the test here, because the next lines
  // index into the list.
  ASSERT_EQ(detail.elements.size(), 1001u);
  EXPECT_EQ(ToUtf8(detail.elements[10]), "( 10 )=0");
  EXPECT_EQ(ToUtf8(detail.elements[1000]), "(1000 )=0");
}

TEST_F(MemoryRowsTest, ProgramPagesAfterARun) {
  EXPECT_TRUE(ProgramPageNames(session).empty());
  EXPECT_TRUE(FillMemoryList(session, 0).lines.empty());
  session.SetProgramText(
      U"Dim V(2)\r\nz=F(2)\r\nReturn z\r\nend\r\nFunction F(a)\r\nw=a*2\r\n"
      U"Return w\r\nEnd Function\r\n");
  ASSERT_TRUE(session.TestRun(ComplexValue{1, 1}).ok);
  EXPECT_EQ(Utf8(ProgramPageNames(session)), (std::vector<std::string>{"Main", "F"}));
  const MemoryListing main = FillMemoryList(session, 0);
  EXPECT_TRUE(main.hasFrameTexts);
  EXPECT_EQ(ToUtf8(main.frameCaption), "Main 変数");
  EXPECT_EQ(ToUtf8(main.frameToolTip), "Main 中で使用された変数");
  // F(2) returns 2*2, so z is 4. The rows keep the order in which Main creates them, V by Dim and
  // then z.
  EXPECT_EQ(Utf8(main.lines), (std::vector<std::string>{"V(2)", "z=4"}));
  EXPECT_EQ(ToUtf8(ShowMemoryDetail(session, 0, 0, U"Main").caption), "Main 配列  V(2) の値");
  const MemoryDetail scalar = ShowMemoryDetail(session, 1, 0, U"F");
  EXPECT_EQ(scalar.kind, MemoryDetail::Kind::Scalar);
  // Row 0 of page F is the local w = 2*2, not the argument a.
  EXPECT_EQ(ToUtf8(scalar.line), "w=4");
  // A row beyond the end of the list gives the kind None and no error.
  EXPECT_EQ(ShowMemoryDetail(session, 1, 5, U"F").kind, MemoryDetail::Kind::None);
}

TEST_F(MemoryRowsTest, ErasingOneAndAll) {
  Enter("a=1");
  Enter("b=2");
  // Set by hand so that the later check can see that erasing a memory clears it.
  session.Context().ProgramAnalysed = true;
  EXPECT_TRUE(EraseMemory(session, kGlobalPage, 0));
  // Once a is erased, b moves up to row 0, so row 1 no longer exists.
  EXPECT_FALSE(EraseMemory(session, kGlobalPage, 1));
  EXPECT_FALSE(EraseMemory(session, 0, 0));  // no program page yet
  EXPECT_EQ(Utf8(FillMemoryList(session, kGlobalPage).lines), std::vector<std::string>{"b=2"});
  ClearPageMemories(session, -1);  // no page selected: the globals stay
  EXPECT_EQ(FillMemoryList(session, kGlobalPage).lines.size(), 1u);
  EXPECT_FALSE(session.Context().ProgramAnalysed);
  session.Context().ProgramAnalysed = true;
  ClearGlobalMemories(session);
  EXPECT_TRUE(FillMemoryList(session, kGlobalPage).lines.empty());
  EXPECT_FALSE(session.Context().ProgramAnalysed);
  // ClearAllMemories empties both lists of the browser.
  session.ClearAllMemories();
  // The counters run from the start of the test, so a second request from the earlier erasing and
  // clearing calls would show here as well.
  EXPECT_EQ(display.globalListClears, 1);
  EXPECT_EQ(display.pageListClears, 1);
}

}  // namespace
}  // namespace bromwich
