/*
 * Builds the tables of operators, statements, constants and functions that the language
 * recognises, with their menu captions. The Add functions write the rows, FillNames and
 * FillLookups derive further fields from them, and SharedTables runs these steps in the needed
 * order, once. BuildReservedWords attaches the result to a context and sets that context's
 * starting state; ReservedWords does so on demand, so callers need no separate set-up. Row order
 * carries meaning in several tables and must be kept when rows are added.
 */
#include <cmath>

#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/random_source.h"

namespace bromwich {

namespace {

MenuPart Menu(const char* caption) { return {true, FromUtf8(caption)}; }
// For a further spelling of a row that has the caption: it is recognised but gets no menu entry of
// its own.
MenuPart NoMenu() { return {}; }

void AddOperators(ReservedWordTable& t) {
  // Caption suffixes: the alternative written forms, quoted.
  const Text written[] = {U" And ", U" Or ", U"Not ", U"<>", U"<=", U">="};
  const char* suffix[] = {",\" ＆ \"",      ",\" ~ \"", ",\"! \"",
                          ",\"!=\",\"><\"", ",\"=<\"",  ",\"=>\""};
  // Joins a form and its alternatives by index, so both arrays must stay in step: captioned(3)
  // gives <>,"!=","><".
  auto captioned = [&](int k) { return MenuPart{true, written[k] + FromUtf8(suffix[k])}; };
  // Several written forms share one canonical form. The two-character comparisons stand before
  // ">", "<" and "=", so a scan taking the first match would not stop at a part of them.
  t.Operators = {
      {U" And ", U".And.", {}, captioned(0)}, {U" & ", U".And.", {}, NoMenu()},
      {U" Or ", U".Or.", {}, captioned(1)},   {U" ~ ", U".Or.", {}, NoMenu()},
      {U"Not ", U".Not.", {}, captioned(2)},  {U"! ", U".Not.", {}, NoMenu()},
      {U"!=", U".NE.", {}, NoMenu()},         {U"<>", U".NE.", {}, captioned(3)},
      {U"><", U".NE.", {}, NoMenu()},         {U"<=", U".LE.", {}, captioned(4)},
      {U"=<", U".LE.", {}, NoMenu()},         {U">=", U".GE.", {}, captioned(5)},
      {U"=>", U".GE.", {}, NoMenu()},         {U">", U".GT.", {}, Menu(">")},
      {U"<", U".LT.", {}, Menu("<")},         {U"=", U".EQ.", {}, Menu("=")},
  };
  // The blanks around word operators belong to the written form; Bare drops them, so " And "
  // yields "And".
  for (auto& row : t.Operators) row.Bare = Trim(row.Written);
}

void AddStatements(ReservedWordTable& t) {
  // Spellings of one statement share a code, as "EndIf" and "End If" do with 14. A keyword that
  // begins another comes after it: "Else" follows "ElseIf", "Case" follows "CaseElse" and "End" is
  // last, which matters to any scan by prefix.
  t.Statements = {
      {U"Global", 3, Menu("Global ")},
      {U"Dim", 2, Menu("Dim ")},
      {U"Call", 4, Menu("Call ")},
      {U"For", 5, Menu("For ")},
      {U"Exit For", 7, Menu("ExitFor , Exit For")},
      {U"ExitFor", 7, NoMenu()},
      {U"Next", 6, Menu("Next")},
      {U"Do", 8, Menu("Do")},
      {U"ExitDo", 10, NoMenu()},
      {U"Exit Do", 10, Menu("ExitDo , Exit Do")},
      {U"Loop", 9, Menu("Loop ")},
      {U"While", 24, Menu("While ")},
      {U"Until", 23, Menu("Until ")},
      {U"If", 11, Menu("If  Then")},
      {U"ElseIf", 13, Menu("ElseIf  Then , Else If   Then")},
      {U"Else If", 13, NoMenu()},
      {U"Else", 12, Menu("Else")},
      {U"EndIf", 14, NoMenu()},
      {U"End If", 14, Menu("EndIf , End If")},
      {U"Select", 18, Menu("Select Case")},
      {U"CaseElse", 20, NoMenu()},
      {U"Case Else", 20, Menu("Case ")},
      {U"Case", 19, Menu("CaseElse , Case Else")},
      {U"EndSelect", 21, NoMenu()},
      {U"End Select", 21, Menu("EndSelect , End Select")},
      {U"Function", 16, Menu("Function ")},
      {U"ExitFunction", 17, NoMenu()},
      {U"Exit Function", 17, Menu("ExitFunction , Exit Function")},
      {U"EndFunction", 1, NoMenu()},
      {U"End Function", 1, Menu("EndFunction , End Function")},
      {U"Return", 15, Menu("Return ")},
      {U"End", 1, Menu("End")},
  };
}

void AddConstants(ReservedWordTable& t) {
  const ComplexValue pi{kPi, 0}, twoPi{kTwoPi, 0}, halfPi{kPi / 2, 0};
  // Each spelling is a row with its own copy of the value. Look-up ignores case, so "pai" finds
  // the row "PAI". New constants go above the two random rows, never after them.
  t.Constants = {
      {U"π", pi, Menu("π,Pai：3.1415...")},
      {U"PAI", pi, NoMenu()},
      {U"2π", twoPi, Menu("2π,DPai,DPi：6.2831...")},
      {U"DPI", twoPi, NoMenu()},
      {U"DPaI", twoPi, NoMenu()},
      {U"2Pai", twoPi, NoMenu()},
      {U"0.5π", halfPi, Menu("0.5π,0.5Pai,HPai,HPi：1.570...")},
      {U"HPI", halfPi, NoMenu()},
      {U"HPaI", halfPi, NoMenu()},
      {U"0.5PaI", halfPi, NoMenu()},
      {U"Exp1", {std::exp(1.0), 0}, Menu("Exp1：ｅ=2.718....")},
      {U"1i", {0, 1}, Menu("1i,1j：Sqrt(-1)")},
      // The last two rows draw a new value at each use (found by position).
      {U"Random", {}, Menu("Random：乱数")},
      {U"Randomize", {}, Menu("Randomize：乱数初期化")},
  };
}

void AddFunctions(ReservedWordTable& t) {
  // The empty second field is the name without its parenthesis, filled in later by FillNames. A
  // row's index is what FindBuiltinFunction returns, so inserting or moving a row renumbers the
  // functions after it.
  t.Functions = {
      {U"Sin(", {}, 1, Menu("Sin()")},
      {U"Cos(", {}, 1, Menu("Cos()")},
      {U"Tan(", {}, 1, Menu("Tan()")},
      {U"Atan(", {}, 1, Menu("Atan() , Atn()")},
      {U"Atn(", {}, 1, NoMenu()},
      {U"Exp(", {}, 1, Menu("Exp()")},
      {U"Log(", {}, 1, Menu("Log()")},
      {U"Log10(", {}, 1, Menu("Log10()")},
      {U"Log2(", {}, 1, Menu("Log2()")},
      {U"Sqrt(", {}, 1, Menu("Sqrt() , Sqr()")},
      {U"Sqr(", {}, 1, NoMenu()},
      {U"Qbic(", {}, 1, Menu("Qbic()")},
      {U"Sinh(", {}, 1, Menu("Sinh()")},
      {U"Cosh(", {}, 1, Menu("Cosh()")},
      {U"Tanh(", {}, 1, Menu("Tanh()")},
      {U"Cpx(", {}, 2, Menu("Cpx(,)：Cpx(a,b)=a+bj")},
      {U"Conj(", {}, 1, Menu("Conj()：共役")},
      {U"Real(", {}, 1, Menu("Real()：実部")},
      {U"Image(", {}, 1, Menu("Image()：虚部")},
      {U"Abs(", {}, 1, Menu("Abs()：絶対値")},
      {U"Arg(", {}, 1, Menu("Arg()：偏角")},
      {U"Integer(", {}, 1, Menu("Integer()：整数化")},
      {U"Power(", {}, 2, Menu("Power(a,b)：a^b")},
      {U"Random(", {}, 0, Menu("Random()：乱数")},
      {U"Randomize(", {}, 0, Menu("Randomize()：乱数初期化")},
  };
  // Taken just before the push, so it is the index of the Boolean row: 25 after the 25 rows above.
  // FindBuiltinFunction treats each row from there on as Boolean, so other functions belong in the
  // list above.
  t.BooleanIndex = static_cast<int>(t.Functions.size());
  t.Functions.push_back({U"Boolean(", {}, 1, Menu("Boolean()：論理評価(真=1,偽=0)")});
}

void AddMatrixFunctions(ReservedWordTable& t) {
  struct Spec {
    const char32_t* nameParen;
    std::int16_t argCount;
    const char* first;
    const char* second;
  };
  const Spec specs[] = {
      {U"Gauss(", 2, "'連立方程式 A(i,j)･X(j)=B(i) の解",
       "'  書式：X=Gauss(A,B) → X(i)=Inv{A(i,j)}･B(j)"},
      {U"MatxVec(", 2, "'マトリクス A とベクトル B の積",
       "'  書式：C=MatxVec(A,B) → C(i)=ΣA(i,k)･B(k)"},
      {U"MatxMat(", 2, "'マトリクス A とマトリクス B の積",
       "'  書式：C=MatxMat(A,B) → C(i,j)=ΣA(i,k)･B(k,j)"},
      {U"MatI1(", 1, "'マトリクス A の第一不変量", "'  書式：I1=MatI1(A) → I1=ΣA(i,i)"},
      {U"MatJ2(", 1, "'マトリクス A の偏差成分の第二不変量",
       "'  書式：J2=MatJ2(A) → J2=ΣΣA(i,j)･B(i,j)"},
      {U"MatI3(", 1, "'マトリクス A の第三不変量", "'  書式：I3=MatI3(A) → I3=|A(i,j)|"},
      {U"INVMAT(", 1, "'逆行列 ", "'  書式：InvA=INVMAT(A) → InvA(i,j)=Inv{A(i,j)}"},
  };
  for (const auto& s : specs) {
    // The caption is two lines joined by LineBreak, which must therefore be set before this runs.
    t.MatrixFunctions.push_back({s.nameParen,
                                 {},
                                 s.argCount,
                                 {true, FromUtf8(s.first) + t.LineBreak + FromUtf8(s.second)}});
  }
}

void FillNames(std::vector<FunctionRow>& rows) {
  // Drops the final parenthesis: "Sin(" gives "Sin". The length of this name is also what
  // FindBuiltinFunction cuts from a term.
  for (auto& row : rows) row.Name = row.NameParen.substr(0, row.NameParen.size() - 1);
}

// The look-up aids: first characters of the keywords, and the set of reserved names.
void FillLookups(ReservedWordTable& t) {
  for (auto& row : t.Statements) {
    row.FoldedFirst = row.Keyword.empty() ? 0 : FoldCase(row.Keyword[0]);
    t.ReservedNames.insert(row.Keyword);
  }
  for (const auto& row : t.Operators) {
    // Both forms are reserved, "And" as well as ".And."; repeats from rows with the same canonical
    // form collapse in the set.
    t.ReservedNames.insert(row.Bare);
    t.ReservedNames.insert(row.Canonical);
  }
  for (const auto& row : t.Constants) t.ReservedNames.insert(row.Name);
  for (const auto* rows : {&t.Functions, &t.MatrixFunctions}) {
    // Stored without the parenthesis, so a plain "Sin" is reserved too, though only "Sin(" starts
    // a call.
    for (const auto& row : *rows) t.ReservedNames.insert(row.Name);
  }
}

// The rows of the five tables, built once for the process on first use (thread-safe) and never
// changed: the interpreters of a sweep's threads read them together.
const ReservedWordTable& SharedTables() {
  static const ReservedWordTable tables = [] {
    ReservedWordTable t;
    // Comes first because the matrix function captions use it.
    t.LineBreak = U"\r\n";
    AddOperators(t);
    AddStatements(t);
    AddConstants(t);
    AddFunctions(t);
    FillNames(t.Functions);
    AddMatrixFunctions(t);
    FillNames(t.MatrixFunctions);
    // Comes last: it reads Bare and Name, which are empty until the steps above have filled them.
    FillLookups(t);
    return t;
  }();
  return tables;
}

}  // namespace

void BuildReservedWords(InterpreterContext& context) {
  // The flag belongs to the context, so the steps below happen once for each context, while the
  // tables behind the pointer are shared.
  if (context.TablesBuilt) return;
  context.Tables = &SharedTables();
  ReseedRandomFromClock();
  // Set before the page is touched, so that a call of ReservedWords from here on returns at once
  // and does not start over.
  context.TablesBuilt = true;
  context.ImmediatePage().SetPageName(U"Imidate");
  // Overwrites an earlier choice: a context that is to ignore case must be told so after its first
  // use of the tables.
  context.CaseSensitiveNames = true;
}

const ReservedWordTable& ReservedWords(InterpreterContext& context) {
  BuildReservedWords(context);
  return *context.Tables;
}

}  // namespace bromwich
