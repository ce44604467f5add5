// The compiled forms evaluate as the reference evaluation from the text does: every input runs on
// both and must leave the same transcript (display calls in order, values, memories).
// BROMWICH_FUZZ_CORPORA names a directory of fuzz corpora (one folder per target) to replay too.

#include "support/reference_evaluation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "calculator/core/calculator_session.h"
#include "calculator/core/sample_programs.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "support/evaluation_transcript.h"

namespace bromwich::test {
namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

void ExpectSameOnBothRoads(const std::string& bytes, TranscriptInput input,
                           const std::string& what) {
  const std::string difference = TranscriptDifference(bytes, input);
  EXPECT_TRUE(difference.empty()) << what << "\n" << difference;
}

TEST(ReferenceEvaluation, SamplesAndStoredProgramsRunAlike) {
  for (const BuiltInSample& sample : BuiltInSamples()) {
    ExpectSameOnBothRoads(ToUtf8(sample.text), TranscriptInput::Program, std::string(sample.key));
  }
  const auto dir = std::filesystem::path(BROMWICH_TEST_DATA_DIR) / "fuzz_program";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string bytes = ReadBytes(entry.path());
    ExpectSameOnBothRoads(bytes, TranscriptInput::Program, entry.path().string());
    ExpectSameOnBothRoads(bytes, TranscriptInput::Lines, entry.path().string());
  }
}

// Input lines and programs at the edges of evaluation: failures at every level, faults, deep
// nesting, functions whose names are also variables, random draws, conditions with Boolean().
TEST(ReferenceEvaluation, EdgeCasesRunAlike) {
  const std::vector<std::string> lines = {
      "1+2*3\n2^3^2\n-2^2\n2*(-3)\n2*-3\n(1)(2)\n(1)2(3)\n((2))\n1/0\n5E-06\n2E3\n1+-2j\n",
      "x=3\nx*2\nx(5)\nx(q)\nDim A(3), B(2,2)\nA(2)=5\nA(1.5)\nA(2.5)\nA(9)=1\nB(1,7)\nA\n",
      "Sin "
      "(x)\nSin(x)\nsinh(1)+cosh(1)\nCpx(1,2)\nCpx(1)\nPower(2,10)\nRandom+Random()\nRandomize\n",
      "p=1+2j\np^2\nexp(-p)/p\n2*π*α/(p^2+(2*π*α)^2)\nα=0.7\n2*π*α/(p^2+(2*π*α)^2)\n",
      "?0<1 & 1<2\n?(1>0) And (2<1)\n?Boolean(1>0) = 1\ny=2*Boolean(1>0)\n?(1+2)*2 > 3\n?(1\n",
      "((((((((((((((((((((1))))))))))))))))))))\n(1+(2*(3^(4-(5+6)))))\nInteger(1E+20)\n",
      "Gauss(A,B)\nMatI1(B)\nINVMAT(B)\nLog(0)\nLog(-1)\nSqrt(-4)\nAtan(1j)\nQbic(-8)\n1i*1j\n",
      "Sin=1\n2x=3\nDim C(40000)\nz = (1 + 2\nz=)1(\n+\n-\n*2\n2*\n(\n)\n,\n",
      // Tokens that read as the marker or an operator, groups whose operators reach outside.
      "x=1\n?@Top@ = 1\n?@Top@ = 0\n?(x And ) = 1\n?(x And ) Or 0\n?.Not. = 1\n?x = .EQ.\n"
      "?(@Top@ = 1 And x) Or 0\n?Boolean(Boolean(1>0) = 1) = 1\n?(1/0) Or 1\n?(Not ) = x\n"
      "?((1<2) And (2<1)) Or (3>2)\ny=Boolean((x=1) = 1)+Boolean(x=@Top@)\n",
      // Values that a Not leaves on the stack, read by the operator around its group.
      "?(Not 1<2) And 0<1\n?Not 1<2 Or 1<0\n?(1<2 And Not 2<1) Or (Not x)\n?((Not x) = 1) Or 0\n",
      // Short expressions and one-operator conditions, again once their names settled and after
      // a new name unsettled them; overflow in an operand and in the difference of a condition.
      "x=1\nx+1\nx+1\ny=2\nx+1\nx-y\nx-y\n?x<y\n?x<y\n?x\n?x\n-x\n-x\nz=1E308\nz+z\nz+z\n"
      "?z*10 > 0\n?z > -z\n?z > -z\n?x And y\n?-x Or 0\n",
  };
  for (const std::string& input : lines) {
    ExpectSameOnBothRoads(input, TranscriptInput::Lines, input);
    ExpectSameOnBothRoads("\x01" + input, TranscriptInput::Lines, input);
  }
  std::string deep = "d=";
  for (int k = 0; k < 120; ++k) deep += "(";
  deep += "1";
  for (int k = 0; k < 120; ++k) deep += ")";
  ExpectSameOnBothRoads(deep + "\nd\n", TranscriptInput::Lines, "deep nesting");
  // Nested to the right: every level keeps a value waiting for the one inside.
  std::string right = "r=";
  for (int k = 0; k < 40; ++k) right += "2-(1/";
  right += "p";
  for (int k = 0; k < 40; ++k) right += ")";
  ExpectSameOnBothRoads("p=1+2j\n" + right + "\n" + right + "\n" + right + "\n",
                        TranscriptInput::Lines, "nesting to the right");

  const std::vector<std::string> programs = {
      "f=5\r\ny=f(2)+f\r\nReturn y+F2(3)\r\nEnd\r\nFunction F2(a)\r\nF2=a*2\r\nEnd Function\r\n",
      "Dim A(3)\r\nCall G(A,A(2),1+p)\r\nReturn A(1)+A(2)+G(0,A(0),2)\r\nEnd\r\n"
      "Function G(X,Y,Z)\r\nX(1)=Z\r\nY=Y+Z\r\nG=Y\r\nEnd Function\r\n",
      "n=0\r\ndo while n<3\r\n  n=n+Random*0+1\r\nloop\r\nreturn R(n)\r\nend\r\n"
      "function R(k)\r\nif k>1 then\r\nR=k*R(k-1)\r\nelse\r\nR=1\r\nend if\r\nend function\r\n",
      "x=1\r\nfor i=0 to 5\r\n x=x*2+Boolean(i>2)\r\nnext\r\nReturn x/0\r\nEnd\r\n",
      "s=0\r\nfor i=1 to 3\r\nselect case i\r\ncase 1\r\ns=s+Sin(i)\r\ncase <3\r\ns=s+(1\r\n"
      "case else\r\ns=s+1\r\nend select\r\nnext\r\nreturn s\r\nend\r\n",
      "x=F(1)\r\nreturn x\r\nend\r\nfunction F(a)\r\nF=F(a)+1\r\nend function\r\n",
      "Dim M(2,2)\r\nM(1,1)=5\r\nM(2,0)=5\r\nM=INVMAT(M)\r\nReturn M(1,1)+M(3)+M(1,2)\r\nEnd\r\n",
      // Conditions whose operands run the page again or other conditions.
      "Return F(2)\r\nEnd\r\nFunction F(k)\r\nif k<1 then\r\nF=1\r\nelse\r\n"
      "if G(k-1)>0 then\r\nF=7\r\nelse\r\nF=-5\r\nend if\r\nend if\r\nEnd Function\r\n"
      "Function G(k)\r\nG=F(k)\r\nEnd Function\r\n",
      "n=0\r\ndo until G(n)>3\r\nn=n+1\r\nloop while n<9\r\nselect case G(n)\r\ncase 4, =>7\r\n"
      "r=1\r\ncase else\r\nr=2\r\nend select\r\nreturn r+n\r\nend\r\nfunction G(k)\r\n"
      "if Boolean(k>2) = 1 then\r\nG=k+Boolean(k>1)\r\nelseif (k=1) then\r\nG=1/0\r\nelse\r\n"
      "G=k\r\nend if\r\nend function\r\n",
      // Names that change while a line runs: a call in a subscript, then names after it.
      "Dim A(3)\r\ns=0\r\nfor i=1 to 4\r\ns=A(G(i))+s+i*2^2+1\r\nnext\r\nReturn s\r\nEnd\r\n"
      "Function G(k)\r\nt=k\r\nG=1\r\nEnd Function\r\n",
      // Short lines and conditions in loops, a name of a Function page among them.
      "s=0\r\ni=0\r\ndo\r\ni=i+1\r\ns=s+i\r\nloop until i>=4\r\ndo while s>1\r\ns=s/2\r\n"
      "s=s-G\r\nloop\r\nreturn s-i\r\nend\r\nFunction G(k)\r\nG=0.25\r\nEnd Function\r\n",
      // Settled lines that then fail at a step in their middle: an overflow of Exp, a division
      // by zero after signs, a condition whose operand divides by zero.
      "y=2\r\nfor i=1 to 900 step 50\r\nz=-y+exp(i)*2-(i+y)\r\nnext\r\nreturn z\r\nend\r\n",
      "y=2\r\nfor i=1 to 5\r\nz=-(y*i)/(i-3)+1\r\nnext\r\nreturn z\r\nend\r\n",
      "i=0\r\ndo while 1/(i-3) < 5\r\ni=i+1\r\nloop\r\nreturn i\r\nend\r\n",
  };
  for (const std::string& program : programs) {
    ExpectSameOnBothRoads(program, TranscriptInput::Program, program);
    ExpectSameOnBothRoads(program + " ", TranscriptInput::Program, program);
  }
  // Recursion until a line of 45 nested sums reaches the nesting bound.
  std::string nested = "t=";
  for (int k = 0; k < 45; ++k) nested += "(";
  nested += "k";
  for (int k = 0; k < 45; ++k) nested += "+1)";
  ExpectSameOnBothRoads("x=F(1)\r\nReturn x\r\nEnd\r\nFunction F(k)\r\n" + nested +
                            "/(k+1)\r\nF=G(k)+t\r\nEnd Function\r\nFunction G(k)\r\n"
                            "G=F(k+1)\r\nEnd Function\r\n",
                        TranscriptInput::Program, "recursion to the nesting bound");
}

TEST(ReferenceEvaluation, FuzzCorporaRunAlike) {
  const char* root = std::getenv("BROMWICH_FUZZ_CORPORA");
  if (root == nullptr) GTEST_SKIP() << "BROMWICH_FUZZ_CORPORA is not set";
  int inputs = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.file_size() > 4096) continue;
    const std::string bytes = ReadBytes(entry.path());
    ExpectSameOnBothRoads(bytes, TranscriptInput::Program, entry.path().string());
    ExpectSameOnBothRoads(bytes, TranscriptInput::Lines, entry.path().string());
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
  std::cout << inputs << " corpus inputs compared\n";
}

// A compiled name remembers what it was found to be; every change of memories, pages, page
// names, parameters or case sensitivity between two evaluations of the same texts must give
// what the evaluation from the text gives.
std::string LookupsAcrossChanges(EvaluationRoad road) {
  ReferenceEvaluation reference;
  CalculatorSession session;
  InterpreterContext& context = session.Context();
  if (road == EvaluationRoad::Reference) context.Reference = &reference;
  ClsCode& page = context.ImmediatePage();
  std::string log;
  double re = 0, im = 0;
  const auto evaluate = [&](const char* text) {
    const bool ok = page.ACalcu(FromUtf8(text), re, im);
    log += std::string(text) + " " + (ok ? ValueText({re, im}) : "fails") + "\n";
  };
  const auto state = [&] {
    for (const char* text : {"k+w*2", "K+W*2", "z*2", "z(3)+Sin(k)"}) evaluate(text);
  };
  const auto line = [&](const char* text) { page.AImidateStatement(FromUtf8(text), re, im); };
  const auto run = [&](const char* program) {
    session.SetProgramText(FromUtf8(program));
    log += session.TestRun(ComplexValue{1, 1}).ok ? "run\n" : "run fails\n";
  };
  state();
  line("k=1");
  state();
  line("w=3");
  state();
  session.SetCaseSensitive(true);
  state();
  session.SetCaseSensitive(false);
  page.AEraseMemory(0);
  state();
  line("k=5");
  line("Dim z(4)");
  line("z(3)=2");
  state();
  run("w=10\r\nq=w+1\r\nReturn q+k\r\nEnd\r\n");
  evaluate("q*2");
  state();
  run("Return 1\r\nEnd\r\nFunction q()\r\nq=100\r\nEnd Function\r\n");
  evaluate("q*2");
  page.AEraseMemorys();
  state();
  evaluate("q*2");
  line("q=3");
  evaluate("q*2");
  return log;
}

TEST(ReferenceEvaluation, RememberedLookupsFollowEveryChange) {
  const std::string fromText = LookupsAcrossChanges(EvaluationRoad::Reference);
  EXPECT_EQ(LookupsAcrossChanges(EvaluationRoad::Compiled), fromText);
  EXPECT_NE(fromText.find("q*2 " + ValueText({200, 0})), std::string::npos) << fromText;
}

// A Function page called from inside a compiled expression adds many texts of its own (more than
// fill a block of entries and than the index first holds) while the outer form is in use.
TEST(ReferenceEvaluation, AFunctionAddingManyTextsLeavesTheCallerIntact) {
  std::string program = "Return f(1)+f(2)*2\nEnd\nFunction f(x)\na0=x\n";
  for (int k = 1; k <= 300; ++k) {
    const std::string n = std::to_string(k);
    program.append("a").append(n).append("=a").append(std::to_string(k - 1));
    program.append("+").append(n).append("\n");
  }
  program += "Return a300\nEndFunction\n";
  ExpectSameOnBothRoads(program, TranscriptInput::Program, "a long Function page");
}

}  // namespace
}  // namespace bromwich::test
