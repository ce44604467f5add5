/*
 * Checks the on-screen keyboard in two layers. The key tables turn a key index and the shift or
 * caps state into a caption, and a caption into the text to insert or the control action to run.
 * ApplyControlKey and InsertKeyText then take an edit state and a keyboard state and return new
 * ones, with clipboard text if the key produced some. The keyboard state has to be handed on from
 * one key to the next, because caps and the two ends of a selection live there.
 */
#include "calculator/core/keyboard_edit.h"

#include <gtest/gtest.h>

#include "calculator/core/key_tables.h"

namespace bromwich {
namespace {

TEST(KeyTables, CaptionsAndTextSets) {
  EXPECT_EQ(ToUtf8(KeyCaption(0, false)), "1");
  EXPECT_EQ(ToUtf8(KeyCaption(0, true)), "!");
  EXPECT_EQ(ToUtf8(KeyCaption(8, true)), "}");
  // A key may have no shifted caption. The empty text then inserts nothing, which the character
  // key test relies on.
  EXPECT_EQ(ToUtf8(KeyCaption(9, true)), "");
  EXPECT_EQ(ToUtf8(KeyCaption(12, false)), "a");
  EXPECT_EQ(ToUtf8(KeyCaption(37, true)), "Z");
  EXPECT_EQ(ToUtf8(DesignKeyCaptions()[37]), "Z");
  EXPECT_EQ(ToUtf8(KeyCaption(39, true)), "_");
  EXPECT_EQ(ToUtf8(KeyCaption(50, false)), "\\");
  EXPECT_EQ(ToUtf8(KeyCaption(50, true)), "|");
  EXPECT_EQ(ToUtf8(KeyCaption(47, true)), "/");
  EXPECT_EQ(ToUtf8(KeyCaption(10, true)), "Space");
  // Some captions are names and not the text itself: Space stands for one blank and Tab for four.
  EXPECT_EQ(ToUtf8(KeyInsertText(U"Space")), " ");
  EXPECT_EQ(ToUtf8(KeyInsertText(U"Tab")), "    ");
  EXPECT_EQ(ToUtf8(TenKeyCaption(16)), " ^");
  EXPECT_EQ(ToUtf8(TenKeyCaption(2)), "");
  EXPECT_EQ(ToUtf8(CtlkeyCaption(11)), "Past");
  EXPECT_EQ(ControlActionOf(8, U"C"), ControlAction::Clear);
  EXPECT_EQ(ControlActionOf(3, U"caps"), ControlAction::Caps);
  EXPECT_EQ(ControlActionOf(14, U"Ent"), ControlAction::Enter);
  EXPECT_EQ(ControlActionOf(1, U""), ControlAction::Unshift);
}

// One key press: edit and keyboard state before it, the edit state after it, and the two selection
// ends that the keyboard state must then hold.
struct Case {
  const char* name;
  ControlAction action;
  EditState before;
  KeyboardState keys;
  EditState after;
  int caretPos, selEnd;
};

TEST(KeyboardEdit, ControlKeys) {
  const KeyboardState none{};
  // Selection mode is on and both ends stand at 2, so the selection is still empty and the next
  // arrow key stretches it.
  const KeyboardState selecting{false, true, 2, 2};
  // While selecting, keyCaretPos stays as the anchor and keySelEnd moves. From 2, the left arrow
  // gives the ends 2 and 1, but the edit state holds the smaller end as start, so it reads start
  // 1, length 1. Backspace in that mode with an empty selection deletes one character and brings
  // both ends to 1. DEL at the end of the text and ESC leave the ends at 0 although the caret is
  // elsewhere, while the right arrow at the end sets them to the caret.
  const Case cases[] = {
      {"BS at the start", ControlAction::Backspace, {U"abc", 0, 0}, none, {U"abc", 0, 0}, 0, 0},
      {"BS", ControlAction::Backspace, {U"abc", 2, 0}, none, {U"ac", 1, 0}, 1, 1},
      {"DEL at the end", ControlAction::Delete, {U"abc", 3, 0}, none, {U"abc", 3, 0}, 0, 0},
      {"DEL", ControlAction::Delete, {U"abc", 1, 0}, none, {U"ac", 1, 0}, 1, 1},
      {"DEL selection", ControlAction::Delete, {U"abcd", 1, 2}, none, {U"ad", 1, 0}, 1, 1},
      {"← at start", ControlAction::Left, {U"ab", 0, 0}, none, {U"ab", 0, 0}, 0, 0},
      {"→ at end", ControlAction::Right, {U"ab", 2, 0}, none, {U"ab", 2, 0}, 2, 2},
      {"→", ControlAction::Right, {U"ab", 0, 0}, none, {U"ab", 1, 0}, 1, 1},
      {"selection →", ControlAction::Right, {U"abcd", 2, 0}, selecting, {U"abcd", 2, 1}, 2, 3},
      {"selection ←", ControlAction::Left, {U"abcd", 2, 0}, selecting, {U"abcd", 1, 1}, 2, 1},
      {"selection BS", ControlAction::Backspace, {U"abcd", 2, 0}, selecting, {U"acd", 1, 0}, 1, 1},
      {"Shift anchors at the selection",
       ControlAction::Shift,
       {U"abcd", 1, 2},
       none,
       {U"abcd", 1, 2},
       1,
       3},
      {"picture key collapses",
       ControlAction::Unshift,
       {U"abcd", 1, 2},
       {false, true, 1, 3},
       {U"abcd", 3, 0},
       3,
       3},
      {"=", ControlAction::Equals, {U"ab", 1, 0}, none, {U"a=b", 2, 0}, 2, 2},
      {"CLR", ControlAction::Clear, {U"ab", 1, 0}, {false, false, 1, 1}, {U"", 0, 0}, 0, 0},
      {"ESC", ControlAction::Escape, {U"ab", 1, 0}, none, {U"ab", 1, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    const KeyOutcome out = ApplyControlKey(c.action, c.before, c.keys, U"");
    EXPECT_EQ(out.edit, c.after) << c.name << ": " << ToUtf8(out.edit.text) << " "
                                 << out.edit.selStart << "+" << out.edit.selLength;
    EXPECT_EQ(out.keys.keyCaretPos, c.caretPos) << c.name;
    EXPECT_EQ(out.keys.keySelEnd, c.selEnd) << c.name;
    // No value at all is expected here, which differs from an empty clipboard text.
    EXPECT_FALSE(out.clipboard.has_value()) << c.name;
  }
}

TEST(KeyboardEdit, ClipboardKeys) {
  const KeyboardState keys{};
  // With nothing selected, Copy takes the whole text, but Cut yields no clipboard text, as the
  // check further down shows.
  EXPECT_EQ(ApplyControlKey(ControlAction::Copy, {U"abc", 1, 0}, keys, U"").clipboard, U"abc");
  EXPECT_EQ(ApplyControlKey(ControlAction::Copy, {U"abc", 1, 1}, keys, U"").clipboard, U"b");
  const KeyOutcome cut = ApplyControlKey(ControlAction::Cut, {U"abc", 1, 2}, keys, U"");
  EXPECT_EQ(cut.clipboard, U"bc");
  EXPECT_EQ(cut.edit, (EditState{U"a", 1, 0}));
  EXPECT_FALSE(ApplyControlKey(ControlAction::Cut, {U"abc", 1, 0}, keys, U"").clipboard);
  const KeyOutcome paste = ApplyControlKey(ControlAction::Paste, {U"ab", 1, 0}, keys, U"xy");
  // The caret lands behind the pasted text: 1 + 2 characters = 3.
  EXPECT_EQ(paste.edit, (EditState{U"axyb", 3, 0}));
  EXPECT_EQ(paste.keys.keyCaretPos, 3);
}

TEST(KeyboardEdit, CapsAndCharacterKeys) {
  KeyboardState keys = ApplyControlKey(ControlAction::Caps, {}, {}, U"").keys;
  EXPECT_TRUE(keys.keyCaps);
  EditState edit{U"", 0, 0};
  // The keys give "A" and "!" because caps is on, and key 9 has no caption in that state, so the
  // text stays "A!".
  for (int key : {12, 0, 9}) {
    edit = InsertKeyText(edit, keys, KeyInsertText(KeyCaption(key, keys.keyCaps))).edit;
  }
  EXPECT_EQ(ToUtf8(edit.text), "A!");
  const KeyOutcome space = InsertKeyText({U"ab", 0, 1}, keys, KeyInsertText(U"Tab"));
  // The selected "a" gives way to four blanks, and the caret and both selection ends move to 4.
  EXPECT_EQ(space.edit, (EditState{U"    b", 4, 0}));
  EXPECT_EQ(space.keys.keySelEnd, 4);
  // Caps toggles: pressed again on a state where it is on, it switches it off.
  EXPECT_FALSE(ApplyControlKey(ControlAction::Caps, {}, keys, U"").keys.keyCaps);
}

}  // namespace
}  // namespace bromwich
