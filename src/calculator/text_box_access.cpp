/*
 * Translates between Qt's edit boxes, whose positions count UTF-16 units, and EditState, whose
 * positions count code points. ReadEdit takes text and selection out of a box and WriteEdit puts a
 * state back, both through the same index helpers. Without the conversion, a character beyond
 * U+FFFF would shift the positions after it by one.
 */
#include "calculator/text_box_access.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

#include "qt/qt_text.h"

namespace bromwich {

namespace {

// Positions of QString (UTF-16 units) and of Text (code points) into each other.
int CodePointIndex(const QString& text, int utf16) {
  // With a character beyond U+FFFF followed by "b", unit 2 gives code point 1, as the first
  // character takes two units.
  return static_cast<int>(text.left(utf16).toUcs4().size());
}

int Utf16Index(const Text& text, int codePoints) {
  // The clamp moves a position outside the text to the nearer end; substr would throw for none,
  // but a negative count would take the whole text.
  const auto count = static_cast<std::size_t>(std::clamp(codePoints, 0, int(text.size())));
  return static_cast<int>(ToQString(TextView(text).substr(0, count)).size());
}

EditState FromSelection(const QString& text, int start, int end) {
  // The length is the difference of two converted positions, as a length in units could count a
  // character twice.
  const int from = CodePointIndex(text, start);
  return {ToText(text), from, CodePointIndex(text, end) - from};
}

void WriteEditor(QPlainTextEdit* editor, const EditState& state) {
  const Text old = ToText(editor->toPlainText());
  std::size_t prefix = 0;
  while (prefix < old.size() && prefix < state.text.size() && old[prefix] == state.text[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  // Taking off the prefix keeps the two matches from overlapping. From "aa" to "aaa" the prefix is
  // 2 and the suffix must stay 0; a suffix of 2 would make the inserted length 3 - 2 - 2 wrap
  // around.
  while (suffix < old.size() - prefix && suffix < state.text.size() - prefix &&
         old[old.size() - 1 - suffix] == state.text[state.text.size() - 1 - suffix]) {
    ++suffix;
  }
  QTextCursor cursor = editor->textCursor();
  if (old != state.text) {
    // Selects the differing part, which insertText then replaces: from "12+3" to "12*3" the prefix
    // is 2, the suffix 1, and only "+" is exchanged.
    cursor.setPosition(Utf16Index(old, static_cast<int>(prefix)));
    cursor.setPosition(Utf16Index(old, static_cast<int>(old.size() - suffix)),
                       QTextCursor::KeepAnchor);
    cursor.insertText(
        ToQString(TextView(state.text).substr(prefix, state.text.size() - suffix - prefix)));
  }
  // These positions belong to the new text, so they can be set only after the insertion.
  cursor.setPosition(Utf16Index(state.text, state.selStart));
  cursor.setPosition(Utf16Index(state.text, state.selStart + state.selLength),
                     QTextCursor::KeepAnchor);
  editor->setTextCursor(cursor);
}

}  // namespace

EditState ReadEdit(const QWidget* box) {
  if (const auto* line = qobject_cast<const QLineEdit*>(box)) {
    // Without a selection selectionStart is -1, so the cursor's place stands for an empty
    // selection.
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    return FromSelection(line->text(), start, start + int(line->selectedText().size()));
  }
  if (const auto* editor = qobject_cast<const QPlainTextEdit*>(box)) {
    const QTextCursor cursor = editor->textCursor();
    return FromSelection(editor->toPlainText(), cursor.selectionStart(), cursor.selectionEnd());
  }
  return {};
}

void WriteEdit(QWidget* box, const EditState& state) {
  if (auto* line = qobject_cast<QLineEdit*>(box)) {
    const QString text = ToQString(state.text);
    // setText clears the line's undo history, so an unchanged text is not set again.
    if (line->text() != text) line->setText(text);
    const int start = Utf16Index(state.text, state.selStart);
    if (state.selLength > 0) {
      line->setSelection(start, Utf16Index(state.text, state.selStart + state.selLength) - start);
    } else {
      line->setCursorPosition(start);
    }
  } else if (auto* editor = qobject_cast<QPlainTextEdit*>(box)) {
    WriteEditor(editor, state);
  }
}

bool IsMultiLine(const QWidget* box) { return qobject_cast<const QPlainTextEdit*>(box) != nullptr; }

}  // namespace bromwich
