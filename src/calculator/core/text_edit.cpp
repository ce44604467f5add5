/*
 * Builds a new state from the text before the selection, the insertion and the text after it.
 */
#include "calculator/core/text_edit.h"

#include <algorithm>

namespace bromwich {

EditState ReplaceSelection(const EditState& state, TextView insert) {
  const int size = static_cast<int>(state.text.size());
  const int start = std::clamp(state.selStart, 0, size);
  // With 5 characters, start 3 and length 10 the end becomes 5; a negative length counts as 0.
  const int end = std::clamp(start + std::max(state.selLength, 0), start, size);
  EditState next;
  next.text = state.text.substr(0, static_cast<std::size_t>(start));
  next.text += insert;
  next.text += state.text.substr(static_cast<std::size_t>(end));
  next.selStart = start + static_cast<int>(insert.size());
  return next;
}

}  // namespace bromwich
