#pragma once
// Lines of text: the one place that knows the line breaks CR LF, LF and a lone CR.

#include <string_view>
#include <vector>

#include "language/text/text.h"

namespace bromwich {

// The line break of program text and of the files this system writes.
inline constexpr std::u32string_view kCrLf = U"\r\n";

// Cuts text at CR LF, LF or a lone CR. A line break at the very end ends the last line and does
// not start another, so "a\r\n" is one line and "" no line at all.
std::vector<Text> SplitLines(TextView text);
// The line that begins at pos (pos < text.size()), without its break; pos moves past the break.
TextView NextLine(TextView text, std::size_t& pos);

// The lines joined with lineBreak, none after the last.
Text JoinLines(const std::vector<Text>& lines, TextView lineBreak);

// The text with every line break (CR LF, LF or a lone CR) replaced by lineBreak.
Text WithLineBreaks(TextView text, TextView lineBreak);

}  // namespace bromwich
