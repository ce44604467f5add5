#pragma once
// File dialogs answered by the test without a window: each dialog is recorded and answered from
// a queue (an empty answer is Cancel; Cancel once the queue is empty), the overwrite question
// from a queue of its own (OK once it is empty).

#include <deque>
#include <optional>
#include <vector>

#include "files/file_choice.h"

namespace bromwich::test {

class FakeFileChoice : public FileChoiceDialogs {
 public:
  struct Shown {
    bool save;
    FileDialogTexts texts;
    DialogStart start;
  };

  std::optional<Text> ShowOpen(const FileDialogTexts& texts, const DialogStart& start,
                               Text& error) override {
    return Answer(false, texts, start, error);
  }
  std::optional<Text> ShowSave(const FileDialogTexts& texts, const DialogStart& start,
                               Text& error) override {
    return Answer(true, texts, start, error);
  }
  bool ConfirmOverwrite() override {
    ++questions;
    if (overwriteAnswers.empty()) return true;
    const bool ok = overwriteAnswers.front();
    overwriteAnswers.pop_front();
    return ok;
  }

  std::deque<std::optional<Text>> answers;
  std::deque<bool> overwriteAnswers;
  std::vector<Shown> shown;
  int questions = 0;

 private:
  std::optional<Text> Answer(bool save, const FileDialogTexts& texts, const DialogStart& start,
                             Text& error) {
    shown.push_back({save, texts, start});
    std::optional<Text> answer;
    if (!answers.empty()) {
      answer = answers.front();
      answers.pop_front();
    }
    if (!answer) error = U"キャンセルされました";
    return answer;
  }
};

}  // namespace bromwich::test
