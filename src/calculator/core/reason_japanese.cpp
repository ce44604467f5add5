/*
 * Words the same causes and warnings as the English version, but looks the pattern up in a table
 * indexed by the numeric value of the kind. The operands are then filled in and a suggestion
 * follows as a sentence of its own. A kind added to the enumeration needs its pattern at the same
 * position in the table, or the later causes get the wrong words.
 */
#include "calculator/core/reason_japanese.h"

#include <array>

namespace bromwich {

namespace {

// The patterns in the order of ReasonKind.
constexpr std::array<TextView, static_cast<std::size_t>(kLastReasonKind) + 1> kPatterns{
    // None
    U"",
    // EmptyProgram
    U"プログラムに文がありません（空か、空行と注釈だけです）",
    // ParenthesesTooDeep
    U"括弧の入れ子が {0} 段あります。式の入れ子は {1} 段までです",
    // ParenthesisClosesNone
    U"括弧が対応していません：{0} 文字目の「)」に対応する「(」がありません",
    // ParenthesesNotClosed
    U"括弧が対応していません：「(」が {0} 個閉じられていません",
    // DoubleStar
    U"「**」は演算子ではありません：べき乗は ^ で書きます（2^3）",
    // SignedExponent
    U"数 {0} は符号の所で切られます（「+」「-」は項を区切ります）：({0}) と書きます",
    // SignAfterOperator
    U"演算子「{0}」の後に符号は置けません：符号付きの項は 2*(-3) のように括弧に入れます",
    // ArgumentCount
    U"{0} の引数は {1} 個です（{2} 個ではありません）：{3}",
    // NoImpliedProduct
    U"「{0}」は数でも名前でもありません（掛け算の * は省けません）：{1}*{2} と書きます",
    // FunctionWithoutParenthesis
    U"{0} は関数です：名前のすぐ後に「(」を付けて {0}(…) と書きます",
    // UnknownName
    U"名前「{0}」がありません（その名前の定数、メモリ、Function ページはありません）",
    // UnknownCallee
    U"名前「{0}」がありません（その名前の関数、Function ページ、配列はありません）",
    // DivisionByZero
    U"0 で割っています：{1} の除数 {0} が 0 です",
    // Overflow
    U"桁あふれ：{0} は {1} で、倍精度の範囲を超えます",
    // CannotCompute
    U"{0} = {1} は計算できません",
    // LogarithmUndefined
    U"{0} は定義されません：実数の対数は 0 より大きい数にだけ定義されます",
    // FunctionCannotBeComputed
    U"{0} は計算できません：結果が倍精度の範囲を超えるか、{1} の定義域の外です",
    // NothingAfterEquals
    U"「=」の後に式がありません：{0} = 式 と書きます",
    // NoArray
    U"{0} は配列ではありません：先に Dim {0}(10) のように宣言します",
    // BoundOutside
    U"Dim {1} の上限 {0} が 0 … 32767 の外です",
    // TooManySubscripts
    U"Dim {0} の添字が 2 個を超えています",
    // ArrayTooLarge
    U"Dim {0} は {1} 要素を求めますが、配列は {2} 要素までです",
    // DeclaredWithOtherBounds
    U"{0} は別の上限で宣言済みです",
    // MemoryBudgetUsed
    U"全ページのメモリは合わせて {0} 要素までです：{1} 要素が使用中で、この Dim は {2} "
    U"要素を求めます",
    // FollowsClosingEnd
    U"{0}行目「{1}」が閉じの End の後にあります：メインプログラムの End の後には "
    U"Function ページだけが続けられます",
    // FunctionWithoutEnd
    U"Function {0} に End Function の行がありません",
    // MainWithoutEnd
    U"メインプログラムに End の行がありません：End で終えます",
    // MainWithoutReturnAndEnd
    U"メインプログラムに End の行がありません：Return 値 と End で終えます",
    // FunctionInsideMain
    U"{0}行目で Function {1} が始まりますが、メインプログラムがまだ End で閉じられて"
    U"いません",
    // FunctionInsideFunction
    U"{0}行目で Function {1} が始まりますが、Function {2} がまだ End Function で閉じ"
    U"られていません",
};

}  // namespace

Text JapaneseReason(const DiagnosisReason& reason) {
  // The kind must lie between 0 and kLastReasonKind, since it is used as the index without a
  // check. The numbers in a pattern name operands, not their order in the sentence: for division
  // by zero the expression {1} comes before the divisor {0}, as Japanese word order asks.
  Text text = FillOperands(kPatterns[static_cast<std::size_t>(reason.kind)], reason.operands);
  if (!reason.suggestion.empty()) {
    // The patterns end without a full stop, so one is set here before the question begins.
    text += U'。';
    text += JoinAlternatives(reason.suggestion, U" または ");
    text += U" のことですか？";
  }
  return text;
}

// Takes its patterns in the same order as EnglishWarning: the End Function case first, the stray
// line second.
Text JapaneseWarning(const ReadingWarning& warning) {
  return WordReadingWarning(
      warning,
      U"{0}行目：End Function がメインプログラムを閉じます。その後の文は Function ページとし"
      U"て読まれます",
      U"{0}行目：「{1}」は閉じの行の後にありますが Function の見出しではありません。Function "
      U"ページの見出しとして読まれ、実行されません");
}

}  // namespace bromwich
