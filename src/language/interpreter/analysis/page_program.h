#pragma once
// The analysed program of one page beyond its assignment records: call records, the records and
// stacks of the block structures, the analysis detail text and the executor's current line.

#include <cstdint>
#include <vector>

#include "language/interpreter/analysis/control_records.h"
#include "language/interpreter/analysis/record_forms.h"
#include "language/interpreter/memory/argument_binding.h"
#include "language/text/text.h"

namespace bromwich {

class ClsCode;

// A Call statement or a bare call: the called page and one descriptor per written argument
// (ArgumentBinding layout, Name empty).
struct CallRecord {
  ClsCode* Page = nullptr;
  std::int16_t ArgumentCount = 0;
  std::vector<ArgumentBinding> Arguments;
};

struct PageProgram {
  std::vector<CallRecord> Calls;
  // The right-hand sides of the page's assignment records, by record index, once compiled.
  std::vector<ExpressionForm> AssignmentForms;
  std::vector<ForRecord> Fors;
  std::vector<DoRecord> Dos;
  std::vector<IfRecord> Ifs;
  std::vector<SelectRecord> Selects;
  RecordStack ForStack, DoStack, IfStack, SelectStack;
  Text Detail;                   // reason of the last analysis failure
  std::int16_t CurrentLine = 0;  // line index running now, for messages
  int AnalysisDepth = 0;         // nesting of structures while analysing
  bool FailureReported = false;  // the failing line has shown its message

  // Empties the record tables and the stacks.
  void Clear();
};

}  // namespace bromwich
