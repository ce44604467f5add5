/*
 * Supplies the confirmation texts for two options, chosen by the option's checked state.
 */
#include "calculator/core/option_questions.h"

namespace bromwich {

Text ClearGlobalsQuestion(bool checked) {
  if (checked) {
    return U"これ以後，大域変数を消去せずに，プログラムを解析します．\n"
           U"そのために実行エラーが生ずる事があります！！";
  }
  return U"これ以後，大域変数を一端消去してから，プログラムを解析します．\n";
}

Text CaseSensitivityQuestion(bool checked) {
  const Text first = checked ? U"これ以後変数の大文字小文字を区別しません"
                             : U"これ以後変数の大文字小文字を区別します";
  // The question about erasing the current variables follows in both cases.
  return first + U"\n現在の変数を全て消去しますか？";
}

}  // namespace bromwich
