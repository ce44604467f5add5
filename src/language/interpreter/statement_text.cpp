/*
 * Takes statement lines apart as text and formats them for a list. A line's leading keyword is
 * matched against the shared statement table and removed, and what is left can be cut token by
 * token; both steps shorten the caller's text in place, so the order of calls matters.
 */
#include "language/interpreter/statement_text.h"

#include <string>

#include "language/interpreter/interpreter_context.h"
#include "language/interpreter/reserved_words.h"
#include "language/text/number_text.h"
#include "language/text/text_scan.h"

namespace bromwich {

std::int16_t ClassifyStatement(InterpreterContext& context, Text& text) {
  const char32_t first = text.empty() ? 0 : FoldCase(text[0]);
  for (const StatementRow& row : ReservedWords(context).Statements) {
    const std::size_t n = row.Keyword.size();
    if (n > 0 && row.FoldedFirst != first) continue;  // cannot begin the text
    // The first row in table order wins, so a keyword that begins another one must stand after it.
    // An empty keyword matches whatever text reaches its row.
    if (text.size() >= n && EqualsIgnoreCase(TextView(text).substr(0, n), row.Keyword)) {
      text = TrimLeft(TextView(text).substr(n));
      return row.Code;
    }
  }
  return -1;
}

Text FormatListEntry(int sourceIndex, const Text& text) {
  Text number = U"     " + DecimalText(sourceIndex + 1);
  // Right-aligns the number in five columns: index 41 gives "   42: " before the text.
  return number.substr(number.size() - 5) + U": " + text;
}

Text NextToken(Text& text, TextView separator) {
  if (text.empty()) return {};
  const int at = separator.empty() ? 0 : FindText(1, text, separator);
  if (at == 0) {
    Text whole = Trim(text);
    text.clear();
    return whole;
  }
  // FindText counts from 1. "A = B" cut at "=" has at 3 and start 2, returns "A" and leaves " B",
  // whose blank is trimmed by the next call.
  const std::size_t start = static_cast<std::size_t>(at - 1);
  Text part = Trim(TextView(text).substr(0, start));
  text.erase(0, start + separator.size());
  return part;
}

}  // namespace bromwich
