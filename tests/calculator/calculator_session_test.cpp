/*
 * Drives a CalculatorSession through its public calls and checks what it keeps from one call to
 * the next: memories, options, program text, the analysed state and the stop request. A test sets
 * the program text first and then runs it through RunProgram, through TestRun with a value for p,
 * or through the program object of GenerationProgram, where SetP comes before Run. What the
 * session shows lands in a RecordingDisplay, whose fields the tests read back or set beforehand.
 * The displays are declared before the sessions that point to them and so outlive them.
 */
#include "calculator/core/calculator_session.h"

#include <gtest/gtest.h>

#include "language/interpreter/interpreter_context.h"
#include "support/recording_display.h"
#include "transform/core/sample_generation.h"

namespace bromwich {
namespace {

// Ends every line with CR LF, the last one too: {"Return 2", "end"} becomes "Return 2\r\nend\r\n",
// the form in which ProgramText gives it back.
Text Lines(std::initializer_list<const char*> lines) {
  Text text;
  for (const char* line : lines) text += FromUtf8(line) + U"\r\n";
  return text;
}

TEST(CalculatorSession, StartsWithItsOptions) {
  test::RecordingDisplay display;
  CalculatorSession session(&display);
  session.SetProgramText(Lines({"Return π", "end"}));
  EXPECT_TRUE(session.RunProgram(false).ok);
  EXPECT_EQ(ToUtf8(display.kai), "Result=3.14159");
  EXPECT_EQ(ToUtf8(session.Enter(U"x=1").label), "1");
  // Case is ignored by default, so X finds the memory x.
  EXPECT_EQ(ToUtf8(session.Enter(U"X").label), "1");

  SessionOptions options;
  options.caseSensitive = true;
  options.singleDisplay = false;
  CalculatorSession exact(&display, options);
  exact.SetProgramText(Lines({"Return π", "end"}));
  EXPECT_TRUE(exact.RunProgram(false).ok);
  EXPECT_EQ(ToUtf8(display.kai), "Result=3.14159265358979");
  exact.Enter(U"x=1");
  EXPECT_EQ(ToUtf8(exact.Enter(U"X").label), "Error");
  // Options may change on a living session, and the memories stay: X now finds the x=1 entered
  // above, and 1+π shows in six digits.
  exact.SetSingleDisplay(true);
  exact.SetCaseSensitive(false);
  EXPECT_EQ(ToUtf8(exact.Enter(U"X+π").label), "4.14159");
}

TEST(CalculatorSession, PIsSetAlsoInADeclaredArray) {
  test::RecordingDisplay display;
  CalculatorSession session(&display);
  session.SetProgramText(Lines({"Return p*2", "end"}));
  // Doubling is exact in binary floating point, so the parts can be compared with EXPECT_EQ.
  RunOutcome outcome = session.TestRun({0.1, 0.2});
  ASSERT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.value.re, 0.2);
  EXPECT_EQ(outcome.value.im, 0.4);
  CalculatorSession declared(&display);
  // With p declared as an array, the value goes to its element p(0).
  declared.Enter(U"Dim p(2)");
  declared.SetProgramText(Lines({"Return p(0)", "end"}));
  outcome = declared.TestRun({3, -1});
  ASSERT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.value.re, 3);
  EXPECT_EQ(outcome.value.im, -1);
  // The generation follows the same rule, with the parts rounded to their 15-digit texts.
  ComplexValue value;
  ASSERT_TRUE(declared.GenerationProgram().SetP(0.1234567890123456, 2));
  ASSERT_TRUE(declared.GenerationProgram().Run(value));
  EXPECT_EQ(value.re, 0.123456789012346);
  EXPECT_EQ(value.im, 2);
}

TEST(CalculatorSession, ANewProgramTextIsAnalysedAgain) {
  CalculatorSession session;
  session.SetProgramText(Lines({"Return 1", "end"}));
  EXPECT_EQ(session.RunProgram(false).value.re, 1);
  EXPECT_TRUE(session.Context().ProgramAnalysed);
  // Setting an identical text keeps the analysis; a different one drops it, or the next run would
  // still return 1.
  session.SetProgramText(Lines({"Return 1", "end"}));
  EXPECT_TRUE(session.Context().ProgramAnalysed);
  session.SetProgramText(Lines({"Return 2", "end"}));
  EXPECT_FALSE(session.Context().ProgramAnalysed);
  EXPECT_EQ(session.RunProgram(false).value.re, 2);
  EXPECT_EQ(ToUtf8(session.ProgramText()), "Return 2\r\nend\r\n");
}

TEST(CalculatorSession, GenerationProgramRunsTheCurrentTextAtItsP) {
  CalculatorSession session;
  session.SetProgramText(Lines({"Return p", "end"}));
  // The reference is taken before the text changes. Run must use the text current at that moment:
  // (1.5+2j)*2 = 3+4j, where the old text would give 1.5+2j.
  SampleProgram& program = session.GenerationProgram();
  session.SetProgramText(Lines({"Return p*2", "end"}));
  ComplexValue value;
  ASSERT_TRUE(program.SetP(1.5, 2));
  ASSERT_TRUE(program.Run(value));
  EXPECT_EQ(value.re, 3);
  EXPECT_EQ(value.im, 4);
}

// p is the value of its statement text, 15 significant digits a part, also where that text is in
// exponent form (T = 1E+05 makes γ = 5E-05), which the statement itself cannot carry.
TEST(CalculatorSession, GenerationProgramSetsPAsItsTextGivesIt) {
  CalculatorSession session;
  session.SetProgramText(Lines({"Return p", "end"}));
  SampleProgram& program = session.GenerationProgram();
  const struct {
    double re, im, wantRe, wantIm;
  } cases[] = {
      {1, 1.2566370614359172, 1, 1.25663706143592},
      {5e-5, 6.283185307179586e-5, 5e-5, 6.28318530717959e-5},
      {0.5, 1.2345678901234567e15, 0.5, 1.23456789012346e15},
  };
  for (const auto& c : cases) {
    ComplexValue value;
    ASSERT_TRUE(program.SetP(c.re, c.im)) << c.re;
    ASSERT_TRUE(program.Run(value));
    EXPECT_EQ(value.re, c.wantRe);
    EXPECT_EQ(value.im, c.wantIm);
  }
  // The statement's road for a representable text gives the same value.
  ASSERT_TRUE(session.Enter(LaplaceVariableStatement(1, 1.2566370614359172)).ok);
  // Image(p) returns the imaginary part as a real number, so it is found in re and im is 0.
  EXPECT_EQ(session.Enter(U"Image(p)").value.im, 0);
  EXPECT_EQ(session.Enter(U"Image(p)").value.re, 1.25663706143592);
}

// Presses Stop while the program runs, at its twentieth line.
class StoppingDisplay : public test::RecordingDisplay {
 public:
  // Null switches the pressing off. The session needs the display at construction, so the test
  // fills this in afterwards.
  CalculatorSession* session = nullptr;
  int lines = 0;
  void SetPCLb(const Text& caption) override {
    RecordingDisplay::SetPCLb(caption);
    // The null test comes first, so captions count only while a session is attached; == makes the
    // request once, not again at every later line.
    if (session && ++lines == 20) session->RequestStop();
  }
};

TEST(CalculatorSession, TheStopRequestEndsARunAndTheNextRunStartsClear) {
  StoppingDisplay display;
  CalculatorSession session(&display);
  display.session = &session;
  EXPECT_FALSE(session.Display().StopRequested());
  // An empty Do loop has no exit of its own, so the run can end only through a stop.
  session.SetProgramText(Lines({"Do", "Loop", "end"}));
  EXPECT_FALSE(session.RunProgram(false).ok);
  EXPECT_TRUE(session.StopRequested());
  EXPECT_TRUE(session.Display().StopRequested());
  display.session = nullptr;
  display.stopAfterPolls = 30;  // the window's own request still counts
  EXPECT_FALSE(session.RunProgram(false).ok);
  // False here shows two things: the new run cleared the request left by the first, and a stop
  // from the display is not recorded as the session's own.
  EXPECT_FALSE(session.StopRequested());
  session.ClearStop();
  EXPECT_FALSE(session.StopRequested());
}

TEST(CalculatorSession, ClearAllMemoriesAndAnotherDisplay) {
  test::RecordingDisplay first, second;
  CalculatorSession session(&first);
  session.Enter(U"x=5");
  session.SetProgramText(Lines({"Return x", "end"}));
  EXPECT_TRUE(session.RunProgram(false).ok);
  // Clears the analysed state along with the memories, so x is unknown afterwards.
  session.ClearAllMemories();
  EXPECT_FALSE(session.Context().ProgramAnalysed);
  EXPECT_EQ(ToUtf8(session.Enter(U"x").label), "Error");
  // Enter hides the notice label of the display in use.
  first.label5Visible = second.label5Visible = true;
  session.SetDisplay(&second);
  session.Enter(U"1");
  EXPECT_TRUE(first.label5Visible);
  EXPECT_FALSE(second.label5Visible);
  // A session works without a display too; the result still comes back as the label.
  session.SetDisplay(nullptr);
  EXPECT_EQ(ToUtf8(session.Enter(U"1+1").label), "2");
}

}  // namespace
}  // namespace bromwich
