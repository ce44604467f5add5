#pragma once
// Where the transform core reports its status texts (the window's status line, the console).

#include "language/text/text.h"

namespace bromwich {

class StatusSink {
 public:
  virtual ~StatusSink() = default;
  // Shows the status text (the window also lets pending events run, so it is painted at once).
  virtual void ShowStatus(TextView status) = 0;
};

}  // namespace bromwich
