#pragma once
// The scanning operations that take program text apart: find a character or word outside
// parentheses, split lists, strip redundant outer parentheses, split a term into name and
// arguments. Positions count characters from 1. None of them throws.

#include <vector>

#include "language/text/text.h"

namespace bromwich {

enum class FoundState : int { Found = -1, NotFound = 1, Unbalanced = 0 };
enum class BoundarySide { Before, After };

// First position p ≥ start where pattern occurs, ignoring case; 0 if none. An empty pattern is
// found at start.
int FindText(int start, TextView text, TextView pattern);

// Arithmetic-level split at the first character of `set` outside parentheses. On success text
// becomes the rest from the operator on (empty when nothing was found) and left the part
// before it. False for unbalanced text.
bool SplitAtOperatorChar(Text& text, TextView set, Text& left);

// Split at the first `ch` outside parentheses (raw form: left with trailing blanks removed,
// text with leading blanks removed; "(" splits untrimmed).
Text SplitAtCharRaw(Text& text, char32_t ch, FoundState& state);
// The form most callers use: left trimmed fully, leading blanks removed from text.
Text SplitAtChar(Text& text, char32_t ch, FoundState& state);

bool IsWordBoundary(TextView text, int pos, BoundarySide side);
// Split at the first occurrence of word outside parentheses (raw form).
Text SplitAtWordRaw(Text& text, TextView word, bool wholeWord, FoundState& state);
// The usual entry: the left part trimmed fully.
Text SplitAtWord(Text& text, TextView word, bool wholeWord, FoundState& state);

// Splits at every `sep` outside parentheses into trimmed items; consumes text. A trailing
// separator adds no empty item, a leading one does; with a blank separator empty items are
// dropped. False when parentheses are unbalanced (text then holds the unsplit rest).
bool SplitList(Text& text, char32_t sep, std::vector<Text>& items);
// SplitList of the trimmed text; false for an empty text. Empty items only with keepEmpty.
bool SplitListNonEmpty(TextView text, char32_t sep, bool keepEmpty, std::vector<Text>& items);
// "Dim A(3), B" → keyword "Dim", items {"A(3)", "B"}; text becomes the list part. False when
// the text has no blank or the list fails.
bool SplitKeywordList(Text& text, Text& keyword, bool keepEmpty, std::vector<Text>& items);

// Removes outer parentheses that enclose the whole text (repeatedly, trimming the inside).
// False and the text unchanged when the text is unbalanced.
bool StripParentheses(Text& text);

// "A(1, 2)" → name "A", args {"1", "2"}; a bare name has no args; "A()" has none, or one empty
// argument with allowEmpty; "A(1)(2)" has the one argument "(1)(2)". Empty arguments need
// allowEmpty. False for unbalanced text ("A(" included). The count is args.size(); text is
// consumed.
bool ParseNameArgs(Text& text, bool allowEmpty, Text& name, std::vector<Text>& args);

}  // namespace bromwich
