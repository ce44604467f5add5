/*
 * Computes what a key press does to a text, its selection and the keyboard's own state, without
 * touching any window or clipboard. ControlActionOf turns a key into an action, and
 * ApplyControlKey or InsertKeyText returns a new KeyOutcome for the caller to carry out. Both
 * first force the given selection inside the text, which the substr and erase calls rely on. The
 * keyboard keeps an anchor and a moving end of its own, because a start and a length cannot tell
 * in which direction a selection grows.
 */
#include "calculator/core/keyboard_edit.h"

#include <algorithm>
#include <cstdlib>

namespace bromwich {

namespace {

int Length(const EditState& edit) { return static_cast<int>(edit.text.size()); }

// Collapses the selection and brings the keyboard's two positions to the same place, so a later
// step in selection mode starts from the caret.
void CaretAt(KeyOutcome& out, int position) {
  out.edit.selStart = position;
  out.edit.selLength = 0;
  out.keys.keyCaretPos = position;
  out.keys.keySelEnd = position;
}

Text Selected(const EditState& edit) {
  return edit.text.substr(static_cast<std::size_t>(edit.selStart),
                          static_cast<std::size_t>(edit.selLength));
}

void Delete(KeyOutcome& out) {
  EditState& edit = out.edit;
  if (edit.selStart >= Length(edit)) return;
  // Without a selection the character after the caret goes: "abc" with the caret at 1 becomes
  // "ac".
  const int count = edit.selLength > 0 ? edit.selLength : 1;
  edit.text.erase(static_cast<std::size_t>(edit.selStart), static_cast<std::size_t>(count));
  CaretAt(out, edit.selStart);
}

// One step of "←" (-1) or "→" (+1).
void Step(KeyOutcome& out, int direction) {
  const int size = Length(out.edit);
  if (!out.keys.keySelectMode) {
    CaretAt(out, std::clamp(out.edit.selStart + direction, 0, size));
    return;
  }
  // The stored positions may come from a longer text, hence the clamps. With anchor and end at 3,
  // two steps left give end 1, so selStart is 1 and selLength 2, while the anchor stays at 3.
  const int anchor = std::clamp(out.keys.keyCaretPos, 0, size);
  const int end = std::clamp(out.keys.keySelEnd + direction, 0, size);
  out.keys.keyCaretPos = anchor;
  out.keys.keySelEnd = end;
  out.edit.selStart = std::min(anchor, end);
  out.edit.selLength = std::abs(end - anchor);
}

// The target's selection as the text box reports it, within its text.
EditState Normalised(EditState edit) {
  const int size = Length(edit);
  // The start has to be fixed first, as the room left for the length depends on it.
  edit.selStart = std::clamp(edit.selStart, 0, size);
  edit.selLength = std::clamp(edit.selLength, 0, size - edit.selStart);
  return edit;
}

}  // namespace

ControlAction ControlActionOf(int index, TextView caption) {
  // These two go by index before any caption is compared; key 1 has an empty caption that no table
  // entry would match.
  if (index == 0) return ControlAction::Shift;
  if (index == 1) return ControlAction::Unshift;
  static const struct {
    const char32_t* caption;
    ControlAction action;
  } kActions[] = {{U"CLR", ControlAction::Clear},  {U"C", ControlAction::Clear},
                  {U"CAps", ControlAction::Caps},  {U"←", ControlAction::Left},
                  {U"→", ControlAction::Right},    {U"BS", ControlAction::Backspace},
                  {U"DEL", ControlAction::Delete}, {U"COPY", ControlAction::Copy},
                  {U"Cut", ControlAction::Cut},    {U"Past", ControlAction::Paste},
                  {U"ESC", ControlAction::Escape}, {U"Ent", ControlAction::Enter},
                  {U"=", ControlAction::Equals}};
  for (const auto& entry : kActions) {
    if (EqualsIgnoreCase(caption, entry.caption)) return entry.action;
  }
  return ControlAction::None;
}

KeyOutcome InsertKeyText(const EditState& edit, const KeyboardState& keys, TextView text) {
  // The empty clipboard member means that the caller leaves the clipboard alone.
  KeyOutcome out{ReplaceSelection(Normalised(edit), text), keys, std::nullopt};
  CaretAt(out, out.edit.selStart);
  return out;
}

KeyOutcome ApplyControlKey(ControlAction action, const EditState& edit, const KeyboardState& keys,
                           TextView clipboard) {
  KeyOutcome out{Normalised(edit), keys, std::nullopt};
  switch (action) {
    case ControlAction::Shift:
      // The anchor is where the target's selection stands now, even after a mouse click.
      out.keys.keySelectMode = true;
      out.keys.keyCaretPos = out.edit.selStart;
      out.keys.keySelEnd = out.edit.selStart + out.edit.selLength;
      break;
    case ControlAction::Unshift:
      out.keys.keySelectMode = false;
      // The caret lands on the moving end, not on the anchor: after selecting from 3 back to 1 it
      // stands at 1.
      CaretAt(out, std::clamp(keys.keySelEnd, 0, Length(out.edit)));
      break;
    case ControlAction::Clear:
      out.edit = EditState{};
      CaretAt(out, 0);
      break;
    case ControlAction::Caps:
      out.keys.keyCaps = !keys.keyCaps;
      break;
    case ControlAction::Left:
      Step(out, -1);
      break;
    case ControlAction::Right:
      Step(out, +1);
      break;
    case ControlAction::Backspace:
      // With a bare caret at 0 the step would stay put and Delete would take the character to its
      // right. Elsewhere, "abc" with the caret at 2 steps to 1 and loses "b".
      if (out.edit.selStart == 0) break;
      Step(out, -1);
      Delete(out);
      break;
    case ControlAction::Delete:
      Delete(out);
      break;
    case ControlAction::Cut:
      // Has to come before Delete, which removes the selected text.
      if (out.edit.selLength > 0) out.clipboard = Selected(out.edit);
      Delete(out);
      break;
    case ControlAction::Copy:
      // With nothing selected the whole text is copied.
      out.clipboard = out.edit.selLength > 0 ? Selected(out.edit) : out.edit.text;
      break;
    case ControlAction::Paste:
      return InsertKeyText(out.edit, keys, clipboard);
    case ControlAction::Equals:
      return InsertKeyText(out.edit, keys, U"=");
    case ControlAction::Escape:
    case ControlAction::Enter:
    case ControlAction::None:
      break;
  }
  return out;
}

}  // namespace bromwich
