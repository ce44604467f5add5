#include "language/values/cls_code.h"

namespace bromwich {

// Empties every analysed-program table of the page.
void ClsCode::ClearAnalysedTables() { assignmentCodes_.clear(); }

}  // namespace bromwich
