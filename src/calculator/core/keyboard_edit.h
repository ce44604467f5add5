#pragma once
// The editing of the on-screen keyboard as a function of the target's text and selection, the
// keyboard's own state and the key: InsertKeyText and the control keys.

#include <optional>

#include "calculator/core/text_edit.h"
#include "language/text/text.h"

namespace bromwich {

struct KeyboardState {
  bool keyCaps = false;        // shifted captions shown
  bool keySelectMode = false;  // "Shift" latched
  int keyCaretPos = 0;         // anchor / caret kept by the keyboard (mCp1L)
  int keySelEnd = 0;           // moving end of the keyboard selection (mCP2L)
  friend bool operator==(const KeyboardState&, const KeyboardState&) = default;
};

enum class ControlAction {
  Shift,      // Ctlkey(0): selection mode on
  Unshift,    // Ctlkey(1), the picture key: selection mode off, selection collapsed
  Clear,      // "CLR", "C"
  Caps,       // "CAps"
  Left,       // "←"
  Right,      // "→"
  Backspace,  // "BS"
  Delete,     // "DEL"
  Copy,       // "COPY"
  Cut,        // "Cut"
  Paste,      // "Past"
  Escape,     // "ESC"
  Enter,      // "Ent"
  Equals,     // "="
  None,
};

// Keys 0 and 1 by index, the others by caption compared ignoring case.
ControlAction ControlActionOf(int index, TextView caption);

struct KeyOutcome {
  EditState edit;
  KeyboardState keys;
  std::optional<Text> clipboard;  // set: the clipboard is emptied and given this text
};

// InsertKeyText: the selection replaced by the text, the caret after it, both keyboard
// positions there.
KeyOutcome InsertKeyText(const EditState& edit, const KeyboardState& keys, TextView text);

// A control key on the target. Enter is the caller's (it depends on the target); Clear empties
// the target and puts both positions at 0. clipboard: the clipboard's text, for "Past".
KeyOutcome ApplyControlKey(ControlAction action, const EditState& edit, const KeyboardState& keys,
                           TextView clipboard);

}  // namespace bromwich
