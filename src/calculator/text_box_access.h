#pragma once
// The insertion target (the input line or the program editor) read and written as an EditState:
// its text and selection in characters of the language's Text.

#include "calculator/core/text_edit.h"

class QWidget;

namespace bromwich {

// A QLineEdit or a QPlainTextEdit; anything else reads as empty.
EditState ReadEdit(const QWidget* box);
// Changes only the part of the text that differs (the editor keeps its undo history), then
// sets the selection.
void WriteEdit(QWidget* box, const EditState& state);
// The program editor (a multi-line box).
bool IsMultiLine(const QWidget* box);

}  // namespace bromwich
