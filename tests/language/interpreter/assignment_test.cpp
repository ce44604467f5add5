/*
 * Checks assignment at two levels: cutting the text of a destination into a name and subscripts,
 * and storing a value through the immediate page or a hand-built function page. The fixture keeps
 * one page alive for a whole test, so the lines of a test form a sequence: a later read proves
 * what an earlier line stored, or what a failed line left untouched. A failed evaluation shows up
 * as the text "Error". The matrix result buffer is shared state as well, since an assignment to a
 * whole array takes its elements from there.
 */
#include "language/interpreter/analysis/destination.h"
#include "support/language_fixture.h"

namespace bromwich {
namespace {

using test::LanguageTest;

// One Destination serves several calls, so a successful parse must overwrite what the last one
// left. After "A(i, j+1)" the text "x" has to bring the count back to 0 and both subscripts back
// to "0", the text that stands for an absent subscript.
TEST(ParseDestination, NameAndSubscripts) {
  Destination d;
  ASSERT_TRUE(ParseDestination(U"A(i, j+1)", d));
  EXPECT_EQ(d.Name, U"A");
  EXPECT_EQ(d.SubscriptCount, 2);
  EXPECT_EQ(d.Subscript1, U"i");
  EXPECT_EQ(d.Subscript2, U"j+1");
  ASSERT_TRUE(ParseDestination(U"x", d));
  EXPECT_EQ(d.SubscriptCount, 0);
  EXPECT_EQ(d.Subscript1, U"0");
  EXPECT_EQ(d.Subscript2, U"0");
  ASSERT_TRUE(ParseDestination(U"v(3)", d));
  EXPECT_EQ(d.Subscript2, U"0");
  // Refused in turn: a third subscript, a missing closing bracket, an empty subscript between
  // commas, subscripts without a name, and empty text.
  for (const char32_t* bad : {U"A(1,2,3)", U"A(1", U"A(1,,2)", U"(3)", U""}) {
    EXPECT_FALSE(ParseDestination(bad, d)) << ToUtf8(bad);
  }
}

class Assignments : public LanguageTest {};

TEST_F(Assignments, ScalarsArraysAndElementPositions) {
  EXPECT_EQ(Eval("x=1+1j"), "1+1j");
  EXPECT_EQ(Eval("x=2"), "2");
  // The second assignment to x reuses the memory made by the first, so the count stays at 1.
  EXPECT_EQ(Immediate().NumofMemory(), 1);
  EXPECT_EQ(Eval("A(3)=1"), "Error");  // an array is declared first
  EXPECT_EQ(Immediate().NumofMemory(), 1);
  // A declared number is the highest subscript, not the size: A(3) holds elements 0 to 3, so A(4)
  // below is out of range.
  ASSERT_TRUE(Statement("Dim A(3), M(1,1)"));
  EXPECT_EQ(Eval("A(3)=1"), "1");
  EXPECT_EQ(Eval("A(4)=1"), "Error");
  EXPECT_EQ(Eval("A(q)=1"), "Error");
  EXPECT_EQ(Eval("A(1,9)=4"), "4");  // a vector ignores the second subscript
  EXPECT_EQ(Eval("A(1)"), "4");
  EXPECT_EQ(Eval("M(1,1)=5"), "5");
  // The first subscript runs fastest. With two rows, element (0, 1) lies at 0 + 1*2 = 2, which is
  // the position that M(2,0) reaches.
  EXPECT_EQ(Eval("M(2,0)=6"), "6");  // position 2: element (0, 1)
  EXPECT_EQ(Eval("M(0,1)"), "6");
  EXPECT_EQ(Eval("M(40000,0)=1"), "Error");
  EXPECT_EQ(Eval("x=1/0"), "Error");
  EXPECT_EQ(Eval("x"), "2");  // a failed assignment leaves the destination
}

TEST_F(Assignments, ACreatedScalarStaysWhenTheAssignmentFails) {
  // The destination is created before the right side is evaluated, so the unknown name fails the
  // line but leaves a scalar holding 0.
  EXPECT_EQ(Eval("fresh=nothing"), "Error");
  EXPECT_EQ(Immediate().AzIsVariableSearch(U"fresh").Kind, VariableKind::Memory);
  EXPECT_EQ(Eval("fresh"), "0");
}

TEST_F(Assignments, ReservedTargetsAreRefused) {
  for (const char* line : {"Sin=1", "pai=3", "2x=1", "And=1", "InvMat=1", "Random=1"}) {
    // Cleared on each pass, or the message of the previous word would satisfy the checks below.
    display.label5.clear();
    EXPECT_EQ(Eval(line), "Error") << line;
    EXPECT_TRUE(display.label5Visible);
    EXPECT_NE(display.label5.find(U" is Reserved Word"), Text::npos) << line;
  }
  EXPECT_EQ(display.label5, U"Random is Reserved Word");
  EXPECT_EQ(Immediate().NumofMemory(), 0);
}

TEST_F(Assignments, WholeArrayCopiesTheMatrixResultBuffer) {
  ASSERT_TRUE(Statement("Dim V(2), M(1,2), S(1)"));
  ClsCode& page = Immediate();
  EXPECT_EQ(Eval("V=5"), "Error");  // no matrix function has filled the buffer
  // Three elements match V(2), whose subscripts are 0 to 2. The right side is still evaluated and
  // gives the value shown, while the elements come from the buffer: 1 + 2*10 + 3*100 = 321.
  page.MatrixResult().SizeVector(3);
  for (int k = 0; k < 3; ++k) page.MatrixResult().At(k) = ComplexValue{k + 1.0, 0};
  EXPECT_EQ(Eval("V=5"), "5");
  EXPECT_EQ(Eval("V(0)+V(1)*10+V(2)*100"), "321");
  EXPECT_EQ(Eval("M=1"), "Error");  // the buffer has one dimension, M two
  EXPECT_EQ(Eval("S=1"), "Error");  // too long: S(0), S(1) copied, then beyond Ln
  EXPECT_EQ(Eval("S(1)"), "2");
  page.MatrixResult().SizeMatrix(2, 3);
  page.MatrixResult().At(1, 2) = ComplexValue{9, 9};
  page.MatrixResult().At(1, 0) = ComplexValue{7, 0};
  EXPECT_EQ(Eval("M=0"), "0");
  EXPECT_EQ(Eval("M(1,2)"), "9+9j");
  EXPECT_EQ(Eval("M(1,0)"), "7");
  // The buffer is now two-dimensional, so the vector V no longer accepts it.
  EXPECT_EQ(Eval("V=1"), "Error");
}

TEST_F(Assignments, KindsOfAnAnalysedAssignment) {
  context.Pages.push_back(std::make_unique<ClsCode>(context));
  ClsCode& f = *context.Pages.back();
  f.SetPageName(U"F");
  f.SetPageIndex(1);
  // Declaration order fixes the memory indices that the bindings below rely on: G is 0, H is 1 and
  // gs is 2.
  ASSERT_TRUE(Statement("Dim G(3), H(1,1)"));
  ASSERT_TRUE(Statement("Global gs"));
  ArgumentBinding byValue;
  byValue.Name = U"P";
  byValue.Kind = BindingKind::Value;
  ArgumentBinding toElement;
  toElement.Name = U"E";
  toElement.Kind = BindingKind::Global;
  toElement.Owner = &Immediate();
  toElement.MemoryIndex = 0;
  toElement.Type = MemoryType::Vector;
  toElement.ElementSubscripts = 1;
  toElement.ElementPosition = 2;
  ArgumentBinding toWhole = toElement;
  toWhole.Name = U"W";
  toWhole.MemoryIndex = 1;
  toWhole.Type = MemoryType::Matrix;
  toWhole.ElementSubscripts = 0;
  ArgumentBinding toScalar = toWhole;
  toScalar.Name = U"s";
  toScalar.MemoryIndex = 2;
  toScalar.Type = MemoryType::Scalar;
  f.Arguments() = {byValue, toElement, toWhole, toScalar};

  // Runs one assignment on page f without parsing a line, so the kind, the index and the subscript
  // count can be chosen freely. The expression is read on f, which is why "P*2" can use the
  // argument P.
  auto run = [&f](AssignmentKind kind, std::int16_t index, std::int16_t count, const char32_t* s1,
                  const char32_t* s2, const char32_t* expression) {
    AssignmentCode code{kind, index, count, s1, s2, expression};
    ComplexValue value;
    return f.ExecuteAssignment(code, value) ? ToUtf8(ComplexToText(value, false))
                                            : std::string("Error");
  };
  EXPECT_EQ(run(AssignmentKind::Result, 0, 0, U"0", U"0", U"10+10j"), "10+10j");
  EXPECT_EQ(f.ReturnValue(), (ComplexValue{10, 10}));
  EXPECT_EQ(run(AssignmentKind::Parameter, 0, 0, U"0", U"0", U"3"), "3");
  EXPECT_EQ(f.Arguments()[0].Value, (ComplexValue{3, 0}));
  // P holds 3 from the line before, so 6 goes through the binding to position 2 of G. The copy
  // kept in the argument must follow, or a later read of E would be stale.
  EXPECT_EQ(run(AssignmentKind::Parameter, 1, 0, U"0", U"0", U"P*2"), "6");
  EXPECT_EQ(Eval("G(2)"), "6");
  EXPECT_EQ(f.Arguments()[1].Value, (ComplexValue{6, 0}));
  // With two subscripts a whole-array argument takes a single element; with a count of 0, as two
  // lines below, it asks for the matrix buffer instead.
  EXPECT_EQ(run(AssignmentKind::Parameter, 2, 2, U"1", U"1", U"4"), "4");
  EXPECT_EQ(Eval("H(1,1)"), "4");
  EXPECT_EQ(run(AssignmentKind::Parameter, 2, 0, U"0", U"0", U"4"), "Error");  // empty buffer
  EXPECT_EQ(run(AssignmentKind::Parameter, 3, 0, U"0", U"0", U"8"), "8");
  EXPECT_EQ(Eval("gs"), "8");
  EXPECT_EQ(run(AssignmentKind::Global, 0, 1, U"3", U"0", U"1j"), "1j");
  EXPECT_EQ(Eval("G(3)"), "1j");
  EXPECT_EQ(run(AssignmentKind::Global, 9, 0, U"0", U"0", U"1"), "Error");  // no such memory
  EXPECT_EQ(run(AssignmentKind::Parameter, 9, 0, U"0", U"0", U"1"), "Error");
  EXPECT_EQ(run(AssignmentKind::Result, 0, 0, U"0", U"0", U"1+"), "Error");
}

}  // namespace
}  // namespace bromwich
