/*
 * Recognises statement keywords, formats listing entries and cuts tokens off a text.
 * Classification works on views against the context's reserved-word table, and the overload that
 * changes its text is built on the one that does not. NextToken shortens its argument, so repeated
 * calls walk through a list.
 */
#include "language/interpreter/analysis/statement_text.h"

#include <charconv>
#include <string>

#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/text_scan.h"

namespace bromwich {

std::int16_t ClassifyStatement(InterpreterContext& context, TextView text, TextView& rest) {
  rest = text;
  const char32_t first = text.empty() ? 0 : FoldCase(text[0]);
  for (const StatementRow& row : ReservedWords(context).Statements) {
    const std::size_t n = row.Keyword.size();
    // Comparing one folded character first spares most full comparisons; an empty keyword has no
    // first character and skips this test.
    if (n > 0 && row.FoldedFirst != first) continue;  // cannot begin the text
    if (text.size() >= n && EqualsIgnoreCase(text.substr(0, n), row.Keyword)) {
      rest = TrimmedLeftView(text.substr(n));
      return row.Code;
    }
  }
  return -1;
}

std::int16_t ClassifyStatement(InterpreterContext& context, Text& text) {
  TextView rest;
  const std::int16_t code = ClassifyStatement(context, text, rest);
  // rest is a tail of text, so the size difference is the part to cut: "For j = 0" has 9
  // characters, its rest 5, so 4 go. The erase invalidates rest.
  text.erase(0, text.size() - rest.size());
  return code;
}

Text FormatListEntry(int sourceIndex, const Text& text) {
  char digits[16];
  const std::size_t n = static_cast<std::size_t>(
      std::to_chars(digits, digits + sizeof digits, sourceIndex + 1).ptr - digits);
  Text entry;
  entry.reserve(7 + text.size());
  if (n < 5) entry.append(5 - n, U' ');
  // Only the last five digits are kept: 123456 is listed as "23456".
  for (std::size_t k = n > 5 ? n - 5 : 0; k < n; ++k) entry += static_cast<char32_t>(digits[k]);
  entry += U": ";
  entry += text;
  return entry;
}

Text NextToken(Text& text, TextView separator) {
  if (text.empty()) return {};
  const int at = separator.empty() ? 0 : FindText(1, text, separator);
  if (at == 0) {
    Text whole = Trim(text);
    text.clear();
    return whole;
  }
  const std::size_t start = static_cast<std::size_t>(at - 1);
  Text part = Trim(TextView(text).substr(0, start));
  text.erase(0, start + separator.size());
  return part;
}

}  // namespace bromwich
