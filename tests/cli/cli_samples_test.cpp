/*
 * Checks the commands that list the built-in samples and print one of them. The tests compare the
 * tool's output with the sample table it is linked with, and with a few fixed texts that pin the
 * order and the line ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "calculator/core/sample_programs.h"
#include "cli/run_tool.h"

namespace bromwich::cli {
namespace {

using test::RunTool;

TEST(CliSamples, ListsKeysAndCaptionsInMenuOrder) {
  auto r = RunTool({"samples"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_TRUE(r.out.starts_with("inv0\tＨ(t－α)\ninv1\tSin(2παt)\n"));
  EXPECT_TRUE(r.out.ends_with("s6\tSample07（関数値の返り値）\n"));
  // One line for each sample: four inv keys and seven s keys.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 11);
}

TEST(CliSamples, PrintsEverySampleAsTheEditorHoldsIt) {
  for (const auto& sample : BuiltInSamples()) {
    auto r = RunTool({"sample", std::string(sample.key)});
    EXPECT_EQ(r.status, kExitOk) << sample.key;
    EXPECT_EQ(r.out, ToUtf8(sample.text)) << sample.key;
  }
  // The CRLF line ends must survive printing.
  EXPECT_NE(RunTool({"sample", "inv3"}).out.find("Global Expl\r\nExpl=0\r\n"), std::string::npos);
}

TEST(CliSamples, PrintsOneSampleOrRefusesAnUnknownKey) {
  auto r = RunTool({"sample", "s0"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_TRUE(r.out.starts_with("Dim A(10,10)\r\n"));
  EXPECT_TRUE(r.out.ends_with("Return A(10,10-1)\r\nend\r\n"));
  // An unknown key and a missing one are both usage errors, so they exit with 2 and leave standard
  // output empty.
  for (const auto& args : std::vector<std::vector<std::string>>{{"sample", "s9"}, {"sample"}}) {
    auto bad = RunTool(args);
    EXPECT_EQ(bad.status, kExitUsage);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_FALSE(bad.err.empty());
  }
}

}  // namespace
}  // namespace bromwich::cli
