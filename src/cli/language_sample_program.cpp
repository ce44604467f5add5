/*
 * Puts a user's program, its interpreter context and its console display into one object behind
 * the SampleProgram interface. Each instance owns its context and display, while the stop flag
 * that the display reads is shared by the whole process.
 */
#include "cli/language_sample_program.h"

#include "cli/console_display.h"
#include "language/values/interpreter_context.h"
#include "language/values/reserved_words.h"
#include "transform/core/language_sample_program.h"

namespace bromwich::cli {

namespace {

// The program on an interpreter of its own, with the console as its display window.
class ConsoleSampleProgram : public SampleProgram {
 public:
  // The display keeps a reference to err, so that stream must outlive this object.
  ConsoleSampleProgram(const Text& program, const LanguageOptions& options, std::ostream& err)
      : display_(err), context_(&display_), program_(context_, program) {
    BuildReservedWords(context_);
    context_.CaseSensitiveNames = options.caseSensitive;
  }

  bool SetP(double re, double im) override { return program_.SetP(re, im); }
  bool Run(ComplexValue& value) override { return program_.Run(value); }

 private:
  // Members are built in this order and destroyed in reverse: context_ takes the address of
  // display_, and program_ is given context_.
  ConsoleDisplay display_;
  InterpreterContext context_;
  LanguageSampleProgram program_;
};

}  // namespace

std::unique_ptr<SampleProgram> MakeLanguageSampleProgram(const Text& program,
                                                         const LanguageOptions& options,
                                                         std::ostream& err) {
  return std::make_unique<ConsoleSampleProgram>(program, options, err);
}

}  // namespace bromwich::cli
