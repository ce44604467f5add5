#pragma once
// A text box as the keyboard and the menus see it: its text and its selection.

#include "language/text/text.h"

namespace bromwich {

struct EditState {
  Text text;
  int selStart = 0;  // the caret when nothing is selected
  int selLength = 0;
  friend bool operator==(const EditState&, const EditState&) = default;
};

// The selection replaced by `insert`; the caret after it, nothing selected.
EditState ReplaceSelection(const EditState& state, TextView insert);

}  // namespace bromwich
