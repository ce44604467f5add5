#pragma once
// File dialogs answered by the test: each request is recorded and answered from a queue (an empty
// answer is Cancel; Cancel once the queue is empty).

#include <deque>
#include <optional>
#include <vector>

#include "qt/file_dialogs.h"

namespace bromwich::test {

class ScriptedFileDialogs : public FileDialogs {
 public:
  struct Shown {
    bool save;
    FileDialogRequest request;
  };

  std::optional<QString> Open(const FileDialogRequest& request) override {
    return Answer(false, request);
  }
  std::optional<QString> Save(const FileDialogRequest& request) override {
    return Answer(true, request);
  }

  std::deque<std::optional<QString>> answers;
  std::vector<Shown> shown;

 private:
  std::optional<QString> Answer(bool save, const FileDialogRequest& request) {
    shown.push_back({save, request});
    if (answers.empty()) return std::nullopt;
    // Taken apart rather than copied: GCC's optimiser warns falsely on the copy of the optional.
    const bool chosen = answers.front().has_value();
    const QString path = chosen ? *answers.front() : QString();
    answers.pop_front();
    if (!chosen) return std::nullopt;
    return path;
  }
};

}  // namespace bromwich::test
