#pragma once
// The whole observable course of a run as one text: every call the language makes on its display
// window (messages, labels, execution list, stop polls) in order, the values and outcomes
// of the entries, and the memories left behind. Two runs of the same input, on the compiled forms
// and on the reference evaluation from the text, must give the same transcript; the program fuzz
// target's input layout is used. TranscriptDifference compares them and reports the first
// difference.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "calculator/core/calculator_session.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/execution/display_window.h"
#include "language/interpreter/execution/immediate_statement.h"
#include "language/interpreter/interpreter_context.h"
#include "language/text/random_source.h"
#include "support/program_input.h"
#include "support/reference_evaluation.h"

namespace bromwich::test {

class TranscriptDisplay : public DisplayWindow {
 public:
  void Errmessage(const Text& message) override { Log("message", message); }
  void SetLabel5(const Text& caption) override { Log("Label5", caption); }
  void SetLabel5Visible(bool visible) override { Log("Label5Visible", visible ? U"1" : U"0"); }
  void SetPGLb(const Text& caption) override { Log("PGLb", caption); }
  void SetPCLb(const Text& caption) override { Log("PCLb", caption); }
  void SetKai(const Text& caption) override { Log("kai", caption); }
  void ClearProgramList() override {
    Log("list cleared", U"");
    list_.clear();
  }
  void AddProgramListEntry(const Text& entry) override {
    Log("list add", entry);
    list_.push_back(entry);
  }
  int ProgramListCount() const override { return static_cast<int>(list_.size()); }
  Text ProgramListEntry(int index) const override {
    return index >= 0 && index < ProgramListCount() ? list_[static_cast<std::size_t>(index)]
                                                    : Text();
  }
  void SetProgramListEntry(int index, const Text& entry) override {
    Log("list set " + std::to_string(index), entry);
    if (index >= 0 && index < ProgramListCount()) list_[static_cast<std::size_t>(index)] = entry;
  }
  bool ProgramListVisible() const override { return true; }
  void SelectProgramListEntry(int index) override {
    Log("select", FromUtf8(std::to_string(index)));
  }
  // A budget of polls (one a program line, and the matrix functions' own) ends endless loops. It
  // bounds an input's work: each input runs four times here, and a poll may stand for a long line
  // or a matrix row of 10⁴ products, so a loop costs the budget times its dearest line. 150 polls
  // still run every loop past the repetitions that reach the caches' second and later lookups.
  bool StopRequested() const override {
    transcript += "stop?\n";
    return ++polls > kBudget;
  }
  void SetMessageBoxColor(int red, int green, int blue) override {
    transcript += "colour " + std::to_string(red) + "," + std::to_string(green) + "," +
                  std::to_string(blue) + "\n";
  }

  void Log(const std::string& what, TextView text) const {
    transcript += what + ": " + ToUtf8(text) + "\n";
  }

  static constexpr int kBudget = 150;
  mutable std::string transcript;
  mutable int polls = 0;

 private:
  std::vector<Text> list_;
};

inline std::string ValueText(ComplexValue v) {
  return std::to_string(std::bit_cast<std::uint64_t>(v.re)) + "/" +
         std::to_string(std::bit_cast<std::uint64_t>(v.im));
}

// Every memory of the immediate page and of the program pages, element by element.
inline void LogMemories(InterpreterContext& context, TranscriptDisplay& display) {
  auto page = [&display](const ClsCode& p) {
    for (const MemoryRecord& m : p.Memories()) {
      std::string values;
      for (const ComplexValue& v : m.Values) values += ValueText(v) + " ";
      display.Log("memory " + ToUtf8(p.PageName()) + " " + ToUtf8(m.Name), FromUtf8(values));
    }
  };
  page(context.ImmediatePage());
  for (const auto& p : context.Pages) {
    if (p) page(*p);
  }
}

enum class TranscriptInput {
  Program,  // the program fuzz target's layout: an optional input line, NUL, the program
  Lines,    // input lines; a line beginning with "?" is a condition
};

enum class EvaluationRoad {
  Reference,  // every expression and condition read from its text (ReferenceEvaluation)
  Compiled,   // the product's: compiled forms
};

// The transcript of `bytes` on a fresh session evaluating on `road`. Random values are drawn from
// fixed seeds, so every run draws the same ones.
inline std::string Transcript(std::string_view bytes, TranscriptInput input, EvaluationRoad road) {
  UseFixedRandomSeeds(12345);
  ReferenceEvaluation reference;
  TranscriptDisplay display;
  CalculatorSession session(&display);
  InterpreterContext& context = session.Context();
  if (road == EvaluationRoad::Reference) context.Reference = &reference;
  if (input == TranscriptInput::Program) {
    RunProgramInput(session, bytes, [&display] {
      display.transcript += "budget renewed\n";
      display.polls = 0;
    });
  } else {
    session.SetCaseSensitive(!bytes.empty() && (bytes[0] & 1));
    int lines = 0;
    while (!bytes.empty() && lines++ < 64) {
      const std::size_t end = bytes.find('\n');
      const Text text = FromUtf8(bytes.substr(0, end));
      bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
      if (!text.empty() && text[0] == U'?') {
        bool truth = false;
        const bool ok = context.ImmediatePage().EvaluateCondition(TextView(text).substr(1), truth);
        display.Log("condition", ok ? (truth ? U"true" : U"false") : U"fails");
        continue;
      }
      ComplexValue value;
      const bool ok = EvalImmediateLine(context, text, value);
      display.Log("line", FromUtf8(ok ? ValueText(value) : "fails"));
      const EnterOutcome entered = session.Enter(text);
      display.Log("enter", entered.label);
    }
  }
  double re = 0, im = 0;
  const bool ok = context.ImmediatePage().ACalcu(U"x+y", re, im);
  display.Log("x+y", FromUtf8(ok ? ValueText({re, im}) : "fails"));
  LogMemories(context, display);
  display.Log("depths", FromUtf8(std::to_string(context.EvaluationDepth) + " " +
                                 std::to_string(context.ExpressionDepth)));
  return std::move(display.transcript);
}

// Empty when the compiled forms leave the transcript of the reference evaluation, else the first
// line where they part.
inline std::string TranscriptDifference(std::string_view bytes, TranscriptInput input) {
  const std::string reference = Transcript(bytes, input, EvaluationRoad::Reference);
  const std::string compiled = Transcript(bytes, input, EvaluationRoad::Compiled);
  if (compiled == reference) return {};
  std::size_t at = 0;
  while (at < compiled.size() && at < reference.size() && compiled[at] == reference[at]) ++at;
  const std::size_t line = at == 0 ? std::string::npos : compiled.rfind('\n', at - 1);
  const std::size_t from = line == std::string::npos ? 0 : line + 1;
  return "compiled: " + compiled.substr(from, compiled.find('\n', from) - from) +
         "\nreference: " + reference.substr(from, reference.find('\n', from) - from);
}

}  // namespace bromwich::test
