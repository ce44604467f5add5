#include "cli/language_sample_program.h"

#include "cli/console_display.h"
#include "language/programs/run_driver.h"
#include "language/values/cls_code.h"
#include "language/values/interpreter_context.h"
#include "language/values/reserved_words.h"

namespace bromwich::cli {

namespace {

// The program on an interpreter of its own, with the console as its display window: p is set by
// the immediate statement, each run goes through the run driver with clear-first false.
class LanguageSampleProgram : public SampleProgram {
 public:
  LanguageSampleProgram(const Text& program, const LanguageOptions& options, std::ostream& err)
      : program_(program), display_(err), context_(&display_) {
    BuildReservedWords(context_);
    context_.CaseSensitiveNames = options.caseSensitive;
  }

  bool SetP(double re, double im) override {
    double vre = 0, vim = 0;
    return context_.ImmediatePage().AImidateStatement(LaplaceVariableStatement(re, im), vre, vim);
  }

  bool Run(ComplexValue& value) override {
    double re = 0, im = 0;
    if (!RunDriver(context_, program_, re, im, false)) return false;
    value = ComplexValue{re, im};
    return true;
  }

 private:
  Text program_;
  ConsoleDisplay display_;
  InterpreterContext context_;
};

}  // namespace

std::unique_ptr<SampleProgram> MakeLanguageSampleProgram(const Text& program,
                                                         const LanguageOptions& options,
                                                         std::ostream& err) {
  return std::make_unique<LanguageSampleProgram>(program, options, err);
}

}  // namespace bromwich::cli
