#pragma once
// The editor shows lines broken by "\n"; the session holds the program with CR LF, as the
// program files and the samples have it.

#include <QString>

#include "language/text/text.h"

namespace bromwich {

// The program for the editor: CR LF (and a lone CR) become "\n".
QString EditorTextOf(const Text& program);

// The editor's text as the program: every "\n" becomes CR LF.
Text ProgramTextOf(const QString& editorText);

}  // namespace bromwich
