#pragma once
// A progress line on standard error for long commands: "LABEL: 12 of 256, 340/s, 1 s left",
// rewritten in place at most every 0.1 s and erased at the end. Shown only on a terminal, so
// pipes, files and scripts never see it.

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

namespace bromwich::cli {

// True when err is the process's standard error and that is a terminal.
bool IsTerminal(const std::ostream& err);

class ProgressLine {
 public:
  using Clock = std::function<double()>;  // seconds from any fixed start

  // enabled false: the line stays silent (use IsTerminal(err)).
  ProgressLine(std::ostream& err, bool enabled, std::string label, Clock clock = {});
  ~ProgressLine();  // erases the line
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // done of count items finished; throttled.
  void Update(std::size_t done, std::size_t count);
  // Erases the line (once; later Updates show it again).
  void Erase();

 private:
  std::ostream& err_;
  bool enabled_;
  std::string label_;
  Clock clock_;
  double start_;
  double lastShown_;
  bool visible_ = false;
};

}  // namespace bromwich::cli
