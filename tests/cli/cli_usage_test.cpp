/*
 * Checks the command line layer: first RunCli as a whole, by its exit status and by which stream
 * gets text, then ParseArguments on small option specifications built in the tests. The RunTool
 * defined here gives the command an empty standard input and collects both outputs as strings. The
 * tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_app.h"
#include "cli/commands.h"

namespace bromwich::cli {
namespace {

struct Outcome {
  int status;
  std::string out, err;
};

// An empty input means that a command reading standard input meets its end at once instead of
// waiting.
Outcome RunTool(std::vector<std::string> args) {
  std::istringstream in;
  std::ostringstream out, err;
  const int status = RunCli(args, {in, out, err});
  return {status, out.str(), err.str()};
}

TEST(CliUsage, VersionAndHelp) {
  auto v = RunTool({"--version"});
  EXPECT_EQ(v.status, kExitOk);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(v.out.rfind("bromwich-cli ", 0), 0u);
  auto h = RunTool({"--help"});
  EXPECT_EQ(h.status, kExitOk);
  for (const char* c : {"eval", "run", "invert", "invert-data", "samples", "sample"}) {
    EXPECT_NE(h.out.find(c), std::string::npos) << c;
  }
  auto ch = RunTool({"eval", "--help"});
  EXPECT_EQ(ch.status, kExitOk);
  EXPECT_NE(ch.out.find("--full-precision"), std::string::npos);
}

// A command built alone by its name is the one of that name in the list.
TEST(CliUsage, EachCommandIsBuiltAloneByItsName) {
  for (const Command& c : BuildCommands()) {
    const std::optional<Command> alone = MakeCommand(c.name);
    // Has to be an ASSERT, because the optional is dereferenced right below.
    ASSERT_TRUE(alone) << c.name;
    EXPECT_EQ(alone->name, c.name);
    EXPECT_EQ(alone->help, c.help);
  }
  EXPECT_FALSE(MakeCommand("frobnicate"));
}

TEST(CliUsage, BadUsageExitsTwoWithAMessage) {
  // No command, an unknown command, an unknown option, and an option whose value is missing.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"frobnicate"}, {"eval", "--no-such-option"}, {"invert", "--N"}};
  for (const auto& args : cases) {
    auto r = RunTool(args);
    EXPECT_EQ(r.status, kExitUsage);
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(CliUsage, AFailedWriteOfStandardOutputFails) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"samples"}, {"sample", "inv0"}}) {
    std::istringstream in;
    // A stream without a buffer has its bad bit set from the start, so output is lost without an
    // exception. The command has to look at the stream state to notice.
    std::ostream out(nullptr);  // every write fails
    std::ostringstream err;
    EXPECT_EQ(RunCli(args, {in, out, err}), kExitFailed) << args[0];
    EXPECT_NE(err.str().find("standard output"), std::string::npos);
  }
}

TEST(CliArguments, ValuesFlagsAndNegativeNumbers) {
  OptionSpec spec;
  spec.flags = {"--csv"};
  spec.valued = {"--N", "--line"};
  // --line is listed both as taking a value and as repeatable; --N is only the former, so giving
  // it twice throws below.
  spec.repeated = {"--line"};
  spec.maxPositionals = -1;
  // Covers "--N=512" as well as a value in the next argument. "-2^2" starts with a dash but is
  // kept as a positional, so an expression can begin with a minus sign.
  auto p = ParseArguments({"--N=512", "--line", "x=1", "--line", "y=2", "-2^2", "--csv"}, spec);
  EXPECT_EQ(p.IntValue("--N", 0), 512);
  EXPECT_EQ(p.Values("--line"), (std::vector<std::string>{"x=1", "y=2"}));
  EXPECT_TRUE(p.Has("--csv"));
  EXPECT_EQ(p.Positionals(), (std::vector<std::string>{"-2^2"}));
  EXPECT_THROW(ParseArguments({"--N", "1", "--N", "2"}, spec), UsageError);
  EXPECT_THROW(ParseArguments({"--N=abc"}, spec).IntValue("--N", 0), UsageError);
}

TEST(CliArguments, RealAndComplexValuesAreFiniteNumbers) {
  OptionSpec spec;
  spec.valued = {"--T", "--p"};
  // The value is passed as an argument of its own, so "-0.5" must be taken as the value of --T and
  // not as an option.
  const auto read = [&](const std::string& option, const std::string& value) {
    return ParseArguments({option, value}, spec);
  };
  EXPECT_EQ(read("--T", "2.5E+1").DoubleValue("--T", 0), 25.0);
  EXPECT_EQ(read("--T", "-0.5").DoubleValue("--T", 0), -0.5);
  const ComplexValue p = read("--p", "1E+20,-0.5").ComplexOptionValue("--p", {});
  EXPECT_EQ(p.re, 1e20);
  EXPECT_EQ(p.im, -0.5);
  // An option not given returns the default, here 1+1j.
  EXPECT_EQ(ParseArguments({}, spec).ComplexOptionValue("--p", {1, 1}).im, 1.0);
  // The whole text has to be one finite number: "1 " fails by its trailing space, "0x" by its
  // leftover letter and 1e999 by overflow.
  for (const char* bad : {"", "abc", "nan", "inf", "-inf", "1e999", "1 ", "0x", "1,2"}) {
    EXPECT_THROW(read("--T", bad).DoubleValue("--T", 0), UsageError) << bad;
  }
  // A complex value needs exactly two finite parts with one comma between them.
  for (const char* bad : {"", "1", "nan,0", "0,inf", "1e999,0", ",1", "1,", "1,2,3", "a,b"}) {
    EXPECT_THROW(read("--p", bad).ComplexOptionValue("--p", {}), UsageError) << bad;
  }
}

}  // namespace
}  // namespace bromwich::cli
