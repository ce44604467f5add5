#pragma once
// Dialogs answered by the test: each request is recorded and answered from a queue (Ok once the
// queue is empty).

#include <deque>
#include <vector>

#include "qt/user_dialogs.h"

namespace bromwich::test {

class ScriptedDialogs : public UserDialogs {
 public:
  DialogAnswer Ask(const DialogRequest& request) override {
    requests.push_back(request);
    if (!answers.empty()) {
      const DialogAnswer answer = answers.front();
      answers.pop_front();
      return answer;
    }
    return DialogAnswer::Ok;
  }

  std::deque<DialogAnswer> answers;
  std::vector<DialogRequest> requests;
};

}  // namespace bromwich::test
