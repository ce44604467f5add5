/*
 * Calls the memory operations of pages directly, without running program text. A declaration
 * creates a memory, whose element (i, j) lies at position i + (NI + 1)·j. The accessors work out
 * that position in 16 bits when they receive a negative one and hand it back; otherwise they use
 * the given position and disregard the subscripts. Further tests cover the order in which pages
 * and parameters are searched for a name, and the lookup index, which has to follow creation,
 * erasure and the case rule.
 */
#include "language/text/fault.h"
#include "language/text/number_text.h"
#include "support/language_fixture.h"

namespace bromwich {
namespace {

using test::LanguageTest;

class MemoryStore : public LanguageTest {
 protected:
  // The returned reference stays valid when more pages are added: Pages holds pointers, so its
  // growth moves those and not the pages.
  ClsCode& NewProgramPage(const char32_t* name, std::int16_t index) {
    context.Pages.push_back(std::make_unique<ClsCode>(context));
    ClsCode& page = *context.Pages.back();
    page.SetPageName(name);
    page.SetPageIndex(index);
    return page;
  }
};

TEST_F(MemoryStore, DeclarationsCreateArraysWithTheirLayout) {
  ClsCode& page = Immediate();
  ASSERT_TRUE(page.AStateMentDimension({U"A(10,10)", U"v(2.5)", U"s"}));
  ASSERT_EQ(page.NumofMemory(), 3);
  EXPECT_EQ(page.MemoryTyp(0), MemoryType::Matrix);
  EXPECT_EQ(page.MemoryNI(0), 10);
  EXPECT_EQ(page.MemoryNJ(0), 10);
  // Ln is the last position and not the count: 11 by 11 elements occupy 0 to 120.
  EXPECT_EQ(page.MemoryLn(0), 120);
  EXPECT_EQ(page.MemoryNI(1), 2);  // halves to even
  EXPECT_EQ(page.MemoryTyp(2), MemoryType::Scalar);
  std::int16_t position = -1;
  ASSERT_TRUE(page.AzVariableValueDirectSet(0, 1, 2, position, ComplexValue{4, 5}));
  // With NI = 10, element (1, 2) lies at 1 + 11*2 = 23.
  EXPECT_EQ(position, 23);
  ComplexValue value;
  // A position of zero or more is taken as given, so the subscripts 0, 0 below do not matter.
  position = 23;
  ASSERT_TRUE(page.AVariableValueDirectGet(0, 0, 0, position, value));
  EXPECT_EQ(value, (ComplexValue{4, 5}));
}

TEST_F(MemoryStore, RepeatedDeclarationsAndFailuresKeepEarlierOnes) {
  ClsCode& page = Immediate();
  ASSERT_TRUE(page.AStateMentDimension({U"A(3)"}));
  std::int16_t position = 2;
  page.AzVariableValueDirectSet(0, 0, 0, position, ComplexValue{7, 0});
  EXPECT_TRUE(page.AStateMentDimension({U"a(3)"}));  // same bounds: harmless, value kept
  EXPECT_FALSE(page.AStateMentDimension({U"A(4)"}));
  EXPECT_EQ(page.MemoryNI(0), 3);
  EXPECT_EQ(page.AImidateGetMemoryInformation(0).Name, U"A");
  // Bounds must be one or two plain, non-negative numbers. B(32767,1) would need 32768*2 elements
  // and B(200,200) 201*201 = 40401, both more than the 32768 that a memory can hold.
  const struct {
    Text text;
  } failures[] = {{U"B(1,2,3)"},   {U"B(-1)"}, {U"B(x)"}, {U"B(1+1)"}, {U"B(32767,1)"},
                  {U"B(200,200)"}, {U"B(1"},   {U"(3)"},  {U"B()()"}};
  for (const auto& f : failures) {
    EXPECT_FALSE(page.AStateMentDimension({f.text})) << ToUtf8(f.text);
  }
  // The largest shapes that still fit: 32768 elements, and 181*181 = 32761.
  EXPECT_TRUE(page.AStateMentDimension({U"C(32767)", U"D(180,180)"}));
  EXPECT_FALSE(page.AStateMentDimension({U"E(1)", U"F(-2)", U"G"}));
  EXPECT_EQ(page.MemoryName(page.NumofMemory() - 1), U"E");  // E stays, G never comes
  EXPECT_EQ(page.AzIsVariableSearch(U"G").Kind, VariableKind::None);
}

TEST_F(MemoryStore, OnlyThePositionIsTested) {
  ClsCode& page = Immediate();
  ASSERT_TRUE(page.AStateMentDimension({U"M(2,2)", U"A(3)"}));
  std::int16_t position = -1;
  // Row 3 does not exist in M(2,2), but the position 3 + 3*0 = 3 does, and only that is tested.
  EXPECT_TRUE(page.AzVariableValueDirectSet(0, 3, 0, position, ComplexValue{1, 0}));
  EXPECT_EQ(position, 3);  // element (0, 1)
  position = -1;
  // A position outside the memory, here 5 of 0 to 3 and then -1, is an ordinary refusal; a
  // position that does not fit in 16 bits is a LanguageFault.
  EXPECT_FALSE(page.AzVariableValueDirectSet(1, 5, 0, position, ComplexValue{1, 0}));
  position = -1;
  EXPECT_FALSE(page.AzVariableValueDirectSet(1, -1, 0, position, ComplexValue{1, 0}));
  position = -1;
  ComplexValue value;
  // 1 + 3*20000 is 60001, above 32767.
  EXPECT_THROW(page.AVariableValueDirectGet(0, 1, 20000, position, value), LanguageFault);
  position = -1;  // (NI + 1)·j overflows 16 bits although the sum would fit
  // 3*11000 is 33000 and already too large, even though adding -1000 would bring it back to 32000.
  // The product has to be tested before the sum.
  EXPECT_THROW(page.AVariableValueDirectGet(0, -1000, 11000, position, value), LanguageFault);
  position = 0;
  // There is no memory 9: a bad index returns false and does not throw.
  EXPECT_FALSE(page.AVariableValueDirectGet(9, 0, 0, position, value));
}

TEST_F(MemoryStore, TheLongestVectorReachesItsLastElement) {
  ClsCode& page = Immediate();
  ASSERT_TRUE(page.AStateMentDimension({U"C(32767)"}));
  std::int16_t position = -1;
  // NI + 1 is 32768 here and does not fit in 16 bits by itself, yet with j = 0 the product is 0
  // and the access must succeed.
  EXPECT_TRUE(page.AzVariableValueDirectSet(0, 32767, 0, position, ComplexValue{5, 0}));
  EXPECT_EQ(position, 32767);
  position = -1;
  ComplexValue value;
  EXPECT_TRUE(page.AVariableValueDirectGet(0, 0, 0, position, value));
  position = -1;  // (NI + 1)·1 is 32768
  EXPECT_THROW(page.AVariableValueDirectGet(0, 0, 1, position, value), LanguageFault);
}

// A page finds its own memories and parameters before the globals of the immediate page. Main's
// memories are visible only to Main and, as a last resort, to the immediate page; another function
// page must not see them.
TEST_F(MemoryStore, SearchOrderOfNames) {
  ClsCode& globals = Immediate();
  ASSERT_TRUE(globals.AStateMentDimension({U"g", U"shared", U"P"}));
  ClsCode& main = NewProgramPage(U"Main", 0);
  ClsCode& f = NewProgramPage(U"F", 1);
  ASSERT_TRUE(main.AStateMentDimension({U"onlyMain", U"shared"}));
  ArgumentBinding value;
  value.Name = U"P";
  value.Kind = BindingKind::Value;
  value.Value = ComplexValue{3, 0};
  ArgumentBinding element;
  element.Name = U"E1";
  element.Kind = BindingKind::Memory;
  element.Owner = &main;
  // One subscript and a fixed position bind the parameter to a single element of Main's memory.
  // The copy below sets the subscript count to 0 and thereby stands for the whole memory.
  element.ElementSubscripts = 1;
  element.ElementPosition = 4;
  ArgumentBinding whole = element;
  whole.Name = U"W";
  whole.ElementSubscripts = 0;
  f.Arguments() = {value, element, whole};
  ASSERT_TRUE(f.AStateMentDimension({U"own"}));

  EXPECT_EQ(f.AzIsVariableSearch(U"own").Kind, VariableKind::Memory);
  EXPECT_EQ(f.AzIsVariableSearch(U"p").Kind,
            VariableKind::Value);  // the parameter hides the global P
  EXPECT_EQ(f.AzIsVariableSearch(U"p").Value, (ComplexValue{3, 0}));
  EXPECT_EQ(f.AzIsVariableSearch(U"E1").Kind, VariableKind::Element);
  EXPECT_EQ(f.AzIsVariableSearch(U"E1").ElementPosition, 4);
  EXPECT_EQ(f.AzIsVariableSearch(U"W").Kind, VariableKind::Whole);
  EXPECT_EQ(f.AzIsVariableSearch(U"W").Owner, &main);
  const VariableSearchResult global = f.AzIsVariableSearch(U"g");
  EXPECT_EQ(global.Kind, VariableKind::Global);
  EXPECT_EQ(global.Owner, &globals);
  EXPECT_EQ(f.AzIsVariableSearch(U"onlyMain").Kind, VariableKind::None);
  EXPECT_EQ(globals.AzIsVariableSearch(U"onlyMain").Kind, VariableKind::MainMemory);
  EXPECT_EQ(globals.AzIsVariableSearch(U"shared").Kind, VariableKind::Memory);
  // Both pages have a "shared", and each finds its own first.
  EXPECT_EQ(globals.AzIsVariableSearch(U"shared").Owner, &globals);
  EXPECT_EQ(main.AzIsVariableSearch(U"shared").Owner, &main);
  EXPECT_FALSE(f.AStateMentDimension({U"P"}));  // clashes with a parameter
}

TEST_F(MemoryStore, AnalizedOfTheImmediatePageClearsEveryPage) {
  ClsCode& main = NewProgramPage(U"Main", 0);
  ClsCode& f = NewProgramPage(U"F", 1);
  main.SetAnalized(true);
  f.SetAnalized(true);
  // Clearing the mark on a program page affects that page alone; the same call on the immediate
  // page reaches all pages.
  f.SetAnalized(false);
  EXPECT_TRUE(main.Analized());
  f.SetAnalized(true);
  Immediate().SetAnalized(false);
  EXPECT_FALSE(main.Analized());
  EXPECT_FALSE(f.Analized());
}

TEST_F(MemoryStore, CodeLinesAppendOrReplace) {
  ClsCode& main = NewProgramPage(U"Main", 0);
  // An index outside the stored lines, 5 on an empty page or -1, appends. An existing index
  // replaces the line and its source number, and any change of code takes back the Analized mark.
  main.SetCode(5, 0, U"x=1");
  main.SetCode(-1, 1, U"End");
  main.SetAnalized(true);
  main.SetCode(0, 7, U"x=2");
  EXPECT_FALSE(main.Analized());
  EXPECT_EQ(main.LineNum(), 2);
  std::int16_t source = 0;
  EXPECT_EQ(main.Code(0, &source), U"x=2");
  EXPECT_EQ(source, 7);
  EXPECT_EQ(main.Lines()[1].Kind, 0);
  EXPECT_EQ(main.Lines()[1].Record, -999);
  EXPECT_EQ(main.Lines()[1].Branch, -999);
  // Reading past the last line gives an empty text, not a fault.
  EXPECT_EQ(main.Code(2), U"");
}

TEST_F(MemoryStore, ErasingMemoriesAndCopyingBindings) {
  ClsCode& page = Immediate();
  ASSERT_TRUE(page.AStateMentDimension({U"a", U"b", U"c"}));
  // Later memories move down to close the gap, so indices kept from before an erasure no longer
  // fit.
  page.AEraseMemory(0);
  ASSERT_EQ(page.NumofMemory(), 2);
  EXPECT_EQ(page.MemoryName(0), U"b");
  EXPECT_EQ(page.MemoryName(1), U"c");
  page.AEraseMemorys();
  EXPECT_EQ(page.NumofMemory(), 0);

  ClsCode& f = NewProgramPage(U"F", 1);
  ArgumentBinding parameter;
  parameter.Name = U"x";
  parameter.ExpressionText = U"kept";
  f.Arguments() = {parameter};
  ArgumentBinding descriptor;
  descriptor.Name = U"ignored";
  descriptor.Kind = BindingKind::Global;
  descriptor.Owner = &page;
  descriptor.MemoryIndex = 4;
  descriptor.ExpressionText = U"not copied";
  // Only the binding is copied. The parameter keeps its own Name and ExpressionText, because the
  // function's code still refers to it by that name.
  f.ACopyToArgment(0, descriptor);
  EXPECT_EQ(f.Arguments()[0].Name, U"x");
  EXPECT_EQ(f.Arguments()[0].ExpressionText, U"kept");
  EXPECT_EQ(f.Arguments()[0].Kind, BindingKind::Global);
  EXPECT_EQ(f.Arguments()[0].MemoryIndex, 4);
  // Erasing the memories of a page drops its arguments as well.
  f.AEraseMemorys();
  EXPECT_EQ(f.NumofArg(), 0);
}

// The hashed lookup remembers recent answers; each change of the memories or of the case rule
// must show in the next answer.
TEST_F(MemoryStore, LookupsFollowEveryChangeOfTheMemories) {
  ClsCode& page = Immediate();
  EXPECT_EQ(page.FindMemory(U"x"), -1);
  ASSERT_TRUE(page.AStateMentDimension({U"a", U"x"}));
  EXPECT_EQ(page.FindMemory(U"x"), 1);
  EXPECT_EQ(page.FindMemory(U"X"), 1);
  context.CaseSensitiveNames = true;
  EXPECT_EQ(page.FindMemory(U"X"), -1);
  // While case counts, X is a new name and gets place 2 beside x.
  ASSERT_TRUE(page.AStateMentDimension({U"X"}));
  EXPECT_EQ(page.FindMemory(U"X"), 2);
  context.CaseSensitiveNames = false;
  // With case ignored again both x and X match, and the one created first wins.
  EXPECT_EQ(page.FindMemory(U"X"), 1);
  page.AEraseMemory(0);
  // Erasing a moves x from 1 to 0, so a remembered answer of 1 would now be wrong.
  EXPECT_EQ(page.FindMemory(U"x"), 0);
  EXPECT_EQ(page.FindMemory(U"a"), -1);
  page.AEraseMemorys();
  EXPECT_EQ(page.FindMemory(U"x"), -1);
}

// Enough names to grow the index several times, with names that differ only in case; then
// erased and a few made again.
TEST_F(MemoryStore, ManyNamesAreFoundInCreationOrder) {
  ClsCode& page = Immediate();
  context.CaseSensitiveNames = true;
  for (int k = 0; k < 300; ++k) {
    const Text name = U"n" + DecimalText(k);
    ASSERT_TRUE(page.AStateMentDimension({name}));
    // Every seventh name gets an upper-case twin right after it, which is why its position below
    // is one higher.
    if (k % 7 == 0) {
      ASSERT_TRUE(page.AStateMentDimension({U"N" + DecimalText(k)}));
    }
  }
  // Steps of 13 meet multiples of 7 at 0, 91, 182 and 273, so names with and without a twin are
  // both looked up.
  for (int k = 0; k < 300; k += 13) {
    const std::int16_t position = page.FindMemory(U"n" + DecimalText(k));
    ASSERT_GE(position, 0);
    EXPECT_EQ(page.MemoryName(position), U"n" + DecimalText(k));
    const std::int16_t upper = page.FindMemory(U"N" + DecimalText(k));
    EXPECT_EQ(upper >= 0, k % 7 == 0);
    if (upper >= 0) {
      EXPECT_EQ(upper, position + 1);
    }
  }
  context.CaseSensitiveNames = false;
  // n7 was created before N7, so either spelling finds n7 once case is ignored.
  EXPECT_EQ(page.FindMemory(U"N7"), page.FindMemory(U"n7"));
  EXPECT_EQ(page.FindMemory(U"n300"), -1);
  // Erased, the grown index keeps its room and none of the old names.
  page.AEraseMemorys();
  ASSERT_TRUE(page.AStateMentDimension({U"n5", U"b"}));
  EXPECT_EQ(page.FindMemory(U"N5"), 0);
  EXPECT_EQ(page.FindMemory(U"b"), 1);
  EXPECT_EQ(page.FindMemory(U"n6"), -1);
}

TEST_F(MemoryStore, ReservedNameNoticeAndProgress) {
  EXPECT_TRUE(Immediate().CheckReservedName(U"sin"));
  EXPECT_EQ(display.label5, U"sin is Reserved Word");
  EXPECT_TRUE(display.label5Visible);
  EXPECT_FALSE(Immediate().CheckReservedName(U"MatInv"));
  Immediate().ShowPageProgress(3);
  EXPECT_EQ(display.pglb, U"3");
  EXPECT_EQ(Immediate().PageName(), U"Imidate");
  EXPECT_EQ(Immediate().PageIndex(), -1);
}

TEST_F(MemoryStore, ValuesSurviveErasingAnEarlierMemoryAndCopying) {
  ClsCode& page = Immediate();
  ASSERT_TRUE(page.AStateMentDimension({U"A(3)", U"s", U"B(1,1)"}));
  // Position starts at -1 on each call, since the accessor writes the computed one back and a
  // second call would reuse it.
  const auto set = [&page](std::int16_t k, std::int16_t i, std::int16_t j, ComplexValue v) {
    std::int16_t position = -1;
    return page.AzVariableValueDirectSet(k, i, j, position, v);
  };
  ASSERT_TRUE(set(0, 3, 0, ComplexValue{1, 2}));
  ASSERT_TRUE(set(1, 0, 0, ComplexValue{3, 4}));
  ASSERT_TRUE(set(2, 1, 1, ComplexValue{5, 6}));
  // Erasing A moves s and B down a place.
  page.AEraseMemory(0);
  ASSERT_EQ(page.NumofMemory(), 2);
  // The copy must own its values: the writes that follow change the page and may not show in it.
  const std::vector<MemoryRecord> copy = page.Memories();
  ASSERT_TRUE(set(0, 0, 0, ComplexValue{7, 8}));
  ASSERT_TRUE(set(1, 1, 1, ComplexValue{9, 9}));
  ComplexValue value;
  // Position 3 is element (1, 1) of B(1,1), from 1 + 2*1.
  std::int16_t position = 3;
  ASSERT_TRUE(page.AVariableValueDirectGet(1, 0, 0, position, value));
  EXPECT_EQ(value, (ComplexValue{9, 9}));
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0].Values.size(), 1u);
  EXPECT_EQ(copy[0].Values[0], (ComplexValue{3, 4}));
  ASSERT_EQ(copy[1].Values.size(), 4u);
  EXPECT_EQ(copy[1].Values[3], (ComplexValue{5, 6}));
  EXPECT_EQ(copy[1].Values[0], (ComplexValue{}));
}

}  // namespace
}  // namespace bromwich
