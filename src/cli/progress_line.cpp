/*
 * Draws a progress report that is rewritten in place, with the rate and the time left worked out
 * from the mean speed since construction. Each redraw returns to column 0, prints the text and
 * clears what remains of a longer earlier one. visible_ records whether a line is on the screen,
 * so Erase, which the destructor also calls, writes nothing when nothing was drawn.
 */
#include "cli/progress_line.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <iostream>

namespace bromwich::cli {

namespace {

constexpr double kInterval = 0.1;  // seconds between two redraws
constexpr const char* kClearToEnd = "\x1b[K";

double SteadySeconds() {
  using namespace std::chrono;
  // The steady clock never goes back, so setting the system time cannot disturb the elapsed time.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string Seconds(double s) {
  if (s < 60) return std::to_string(static_cast<long>(std::ceil(s))) + " s";
  // Fractions round up before the split: 90.2 becomes 91, shown as "1 min 31 s".
  const auto whole = static_cast<long>(std::ceil(s));
  return std::to_string(whole / 60) + " min " + std::to_string(whole % 60) + " s";
}

}  // namespace

bool IsTerminal(const std::ostream& err) { return &err == &std::cerr && ::isatty(2) == 1; }

// clock_ is declared before start_, so it is ready when start_ calls it. lastShown_ begins at
// start_, so work that ends within kInterval draws nothing.
ProgressLine::ProgressLine(std::ostream& err, bool enabled, std::string label, Clock clock)
    : err_(err),
      enabled_(enabled),
      label_(std::move(label)),
      clock_(clock ? std::move(clock) : Clock(SteadySeconds)),
      start_(clock_()),
      lastShown_(start_) {}

ProgressLine::~ProgressLine() { Erase(); }

void ProgressLine::Update(std::size_t done, std::size_t count) {
  if (!enabled_) return;
  const double now = clock_();
  if (now - lastShown_ < kInterval) return;
  lastShown_ = now;
  std::string text = label_ + ": " + std::to_string(done) + " of " + std::to_string(count);
  const double elapsed = now - start_;
  // Both tests keep the rate above 0 for the division below. 50 of 200 after 2 s gives 25/s and
  // 150 / 25 = 6 s left.
  if (done > 0 && elapsed > 0) {
    const double rate = static_cast<double>(done) / elapsed;
    text += ", " + std::to_string(static_cast<long>(std::lround(rate))) + "/s";
    if (done < count) text += ", " + Seconds(static_cast<double>(count - done) / rate) + " left";
  }
  err_ << '\r' << text << kClearToEnd << std::flush;
  visible_ = true;
}

void ProgressLine::Erase() {
  if (!visible_) return;
  err_ << '\r' << kClearToEnd << std::flush;
  visible_ = false;
}

}  // namespace bromwich::cli
