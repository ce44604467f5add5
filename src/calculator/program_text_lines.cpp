/*
 * Converts program text between the editor's line breaks and the session's; a lone CR does not
 * survive the round trip but comes back as CR LF.
 */
#include "calculator/program_text_lines.h"

#include "calculator/display_controls.h"
#include "qt/qt_text.h"

namespace bromwich {

QString EditorTextOf(const Text& program) { return DisplayLines(program); }

Text ProgramTextOf(const QString& editorText) {
  QString text = editorText;
  text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
  return ToText(text);
}

}  // namespace bromwich
