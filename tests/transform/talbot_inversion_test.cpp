// The mechanics of the Talbot inversion with a C++ stand-in for the program; its accuracy through
// the calculation language is tested by the talbot command (tests/cli/cli_talbot_test.cpp).

#include "transform/core/talbot_inversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <vector>

namespace bromwich {
namespace {

using Complex = std::complex<double>;

// F(p) in C++ with p taken as given; fails (or stops) at a chosen evaluation.
class DirectProgram : public SampleProgram {
 public:
  explicit DirectProgram(std::function<Complex(Complex)> f) : f_(std::move(f)) {}
  // Only stores p; the following Run evaluates F there, so SetP has to come first for each node.
  bool SetP(double re, double im) override {
    p_ = {re, im};
    return true;
  }
  bool Run(ComplexValue& value) override {
    // The failing call is counted too, and counting starts at 0, so failAtRun = 5 means the sixth
    // run. With the default -1 no run fails. A failed run leaves value untouched.
    if (runs++ == failAtRun) return false;
    const Complex v = f_(p_);
    value = {v.real(), v.imag()};
    return true;
  }
  int runs = 0;
  int failAtRun = -1;

 private:
  std::function<Complex(Complex)> f_;
  Complex p_;
};

class CountingObserver : public TalbotObserver {
 public:
  // True for one poll only, the one whose number, counted from 0, is stopAtPoll.
  bool StopRequested() override { return polls++ == stopAtPoll; }
  void Progress(std::size_t done, std::size_t count) override { progress.push_back({done, count}); }
  int polls = 0;
  int stopAtPoll = -1;
  std::vector<std::pair<std::size_t, std::size_t>> progress;
};

TEST(TalbotNodes, LieOnTheContourWithTheHalvedFirstTerm) {
  const double t = 2;
  const int m = 8;
  const auto nodes = TalbotNodes(t, m, 0);
  ASSERT_EQ(nodes.size(), 8u);
  // r is 16 / 10 = 1.6 here, and node k lies at θ = kπ/8 with p = rθ(cot θ + j). For θ towards 0
  // this tends to r, the real value nodes[0] must hold.
  const double r = 2.0 * m / (5 * t);
  EXPECT_EQ(nodes[0].p, (ComplexValue{r, 0}));
  EXPECT_DOUBLE_EQ(nodes[0].weight.re, 0.5 * r / m * std::exp(r * t));
  // θ = π/2: cot θ is exactly 0, so p is purely imaginary.
  EXPECT_EQ(nodes[4].p.re, 0.0);
  // A plain 1 / tan(π/2) in doubles gives about 6e-17, not the exact 0 asked for above.
  EXPECT_DOUBLE_EQ(nodes[4].p.im, r * std::numbers::pi / 2);
  const double theta = 3 * std::numbers::pi / m, cot = 1 / std::tan(theta);
  EXPECT_DOUBLE_EQ(nodes[3].p.re, r * theta * cot);
  EXPECT_DOUBLE_EQ(nodes[3].p.im, r * theta);
}

TEST(TalbotInvert, DefaultNodesGiveTenDigitsForASmoothF) {
  DirectProgram program([](Complex p) { return 1.0 / (p + 1.0); });
  const std::vector<double> times = {0.1, 1, 10};
  const TalbotResult result = TalbotInvert(program, times, kDefaultTalbotNodes, nullptr);
  ASSERT_EQ(result.outcome, TalbotOutcome::Done);
  // Each time has its own nodes because r depends on t, so no run is shared between the three
  // times.
  EXPECT_EQ(program.runs, 3 * kDefaultTalbotNodes);
  for (std::size_t i = 0; i < times.size(); ++i) {
    EXPECT_NEAR(result.values[i], std::exp(-times[i]), 1e-10) << times[i];
  }
}

TEST(TalbotInvert, AFailingNodeFailsItsTimeWithKAndP) {
  DirectProgram program([](Complex p) { return 1.0 / p; });
  program.failAtRun = 8 + 5;  // the second time, node 5
  CountingObserver observer;
  const std::vector<double> times = {1, 2, 3};
  const TalbotResult result = TalbotInvert(program, times, 8, &observer);
  EXPECT_EQ(result.outcome, TalbotOutcome::Failed);
  EXPECT_EQ(result.failure, TalbotFailure::Run);
  EXPECT_EQ(result.failedTime, 1u);
  EXPECT_EQ(result.failedNode, 5);
  // Eight runs served the time 1, so the failure falls to the time 2 and its own node 5.
  EXPECT_EQ(result.failedP, TalbotNodes(2, 8, 0)[5].p);
  // Only finished times are kept; the five nodes already run for the time 2 leave no value.
  ASSERT_EQ(result.values.size(), 1u);
  EXPECT_NEAR(result.values[0], 1.0, 1e-3);
  // Progress comes after a finished time, so the failing one reports nothing.
  EXPECT_EQ(observer.progress, (decltype(observer.progress){{1, 3}}));

  // A value beyond the doubles fails the same way, not as a program failure.
  DirectProgram infinite([](Complex p) { return p.imag() > 0 ? Complex(INFINITY, 0) : 1.0; });
  // Node 0 is real and gives 1. Node 1 is the first with a positive imaginary part and so the
  // first infinite value.
  const TalbotResult overflow = TalbotInvert(infinite, times, 8, nullptr);
  EXPECT_EQ(overflow.outcome, TalbotOutcome::Failed);
  EXPECT_EQ(overflow.failure, TalbotFailure::NotFinite);
  EXPECT_EQ(overflow.failedTime, 0u);
  EXPECT_EQ(overflow.failedNode, 1);
}

TEST(TalbotInvert, StopsBeforeTheNextNode) {
  DirectProgram program([](Complex p) { return 1.0 / p; });
  CountingObserver observer;
  observer.stopAtPoll = 10;
  const std::vector<double> times = {1, 2};
  const TalbotResult result = TalbotInvert(program, times, 8, &observer);
  EXPECT_EQ(result.outcome, TalbotOutcome::Stopped);
  // One poll comes before each node: eight for the first time and two for the second pass, and
  // poll 10 stops.
  EXPECT_EQ(program.runs, 10);
  EXPECT_EQ(result.values.size(), 1u);
}

TEST(TalbotInvert, RefusesBadTimesAndNodeCountsBeforeRunning) {
  DirectProgram program([](Complex p) { return 1.0 / p; });
  const std::vector<std::vector<double>> badTimes = {{1, 0}, {-1}, {1, NAN}, {INFINITY}};
  for (const auto& times : badTimes) {
    const TalbotResult result = TalbotInvert(program, times, 8, nullptr);
    EXPECT_EQ(result.outcome, TalbotOutcome::BadRequest);
    // The bad time is the last in each list. In {1, 0} and {1, NAN} the good one before it is not
    // run either, as all times are checked first.
    EXPECT_EQ(result.failedTime, times.size() - 1);
  }
  const std::vector<double> one = {1};
  for (int m : {kMinTalbotNodes - 1, kMaxTalbotNodes + 1}) {
    EXPECT_EQ(TalbotInvert(program, one, m, nullptr).outcome, TalbotOutcome::BadRequest) << m;
  }
  EXPECT_EQ(program.runs, 0);
  // No times at all is a valid request with nothing to do.
  EXPECT_EQ(TalbotInvert(program, {}, 8, nullptr).outcome, TalbotOutcome::Done);
}

}  // namespace
}  // namespace bromwich
