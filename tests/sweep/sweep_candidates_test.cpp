#include "sweep/sweep_candidates.h"

#include <gtest/gtest.h>

#include "calculator/core/sample_texts.h"

namespace bromwich {
namespace {

std::vector<Text> Candidates(const char* program) {
  return SweepCandidates(FromUtf8(program), SessionOptions{});
}

// β is also assigned inside Function Torque, so the sweep cannot own it; 応答 is assigned in
// Select Case.
TEST(SweepCandidates, TheImpactSampleOffersItsTopAssignments) {
  EXPECT_EQ(SweepCandidates(ImpactProblemsSampleText(), SessionOptions{}),
            (std::vector<Text>{U"Expl", U"ξ"}));
}

TEST(SweepCandidates, OnlyNamesTheSweepCanSetInTheirFirstOrder) {
  EXPECT_EQ(
      Candidates("Global g, h\r\ng=1\r\na=2\r\nb=a*2\r\nc=1 : d=2\r\nReturn a*b*c*d*g*h/p\r\nEnd"),
      (std::vector<Text>{U"g", U"h", U"a"}));
  EXPECT_EQ(
      Candidates("A=1\r\nReturn a/p\r\nEnd\r\nFunction F(x)\r\n  c=1\r\n  F=c\r\nEnd Function"),
      (std::vector<Text>{U"A"}));
  EXPECT_TRUE(Candidates("Return 1/p\r\nEnd").empty());
  EXPECT_TRUE(Candidates("").empty());
}

}  // namespace
}  // namespace bromwich
