#include "language/interpreter/cls_code.h"

namespace bromwich {

void PageProgram::Clear() { *this = PageProgram{}; }

// Empties every analysed-program table of the page.
void ClsCode::ClearAnalysedTables() {
  assignmentCodes_.clear();
  program_.Clear();
}

}  // namespace bromwich
