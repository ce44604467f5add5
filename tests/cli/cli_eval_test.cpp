/*
 * Drives the eval command in process through RunCli, with string streams in place of standard
 * input, output and error. Expressions come as arguments or, when there are none, as lines of
 * standard input in several encodings. Each outcome is judged by its exit status, its output or
 * its error text, from plain arithmetic to malformed and oversized input.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli_app.h"

namespace bromwich::cli {
namespace {

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Eval(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "eval");
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = RunCli(args, {in, out, err});
  return {status, out.str(), err.str()};
}

TEST(CliEval, OneLinePerInputOnOneInterpreter) {
  // Later arguments see what earlier ones set: x=3 makes X*2 print 6, as case is ignored by
  // default. Dim prints 0, -2^2 is -(2^2) = -4, and (1+2j)^2 = 1-4+4j = -3+4j.
  const Outcome r = Eval(
      {"1+2j", "x=3", "X*2", "Dim A(3), B(2,2)", "A(2)=5", "A(2)+1", "π", "-2^2", "p=1+2j", "p^2"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.out, "1+2j\n3\n6\n0\n5\n6\n3.14159\n-4\n1+2j\n-3+4j\n");
  EXPECT_EQ(r.err, "");
}

TEST(CliEval, FailuresPrintErrorAndExitOne) {
  // A failing line prints Error in its own place and the lines after it still run, so 2 appears
  // third; one failure is enough to make the exit status kExitFailed.
  const Outcome r = Eval({"1/0", "Sin=1", "2", "(1+2"});
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.out, "Error\nError\n2\nError\n");
  EXPECT_EQ(r.err,
            "bromwich-cli eval: division by zero: the divisor 0 is 0 in 1/0\n"
            "Sin is Reserved Word\n"
            "bromwich-cli eval: unbalanced parentheses: 1 '(' not closed\n");
}

TEST(CliEval, Options) {
  EXPECT_EQ(Eval({"--full-precision", "π"}).out, "3.14159265358979\n");
  EXPECT_EQ(Eval({"a=1", "A=2", "a"}).out, "1\n2\n2\n");
  EXPECT_EQ(Eval({"--case-sensitive", "a=1", "A=2", "a"}).out, "1\n2\n1\n");
  EXPECT_EQ(Eval({"--", "-x"}).out, "Error\n");
  // No lines at all (standard input empty): nothing to do.
  const Outcome none = Eval({});
  EXPECT_EQ(none.status, kExitOk);
  EXPECT_EQ(none.out, "");
}

TEST(CliEval, StandardInputIsReadAsRunReadsIt) {
  // The first input mixes CRLF, CR and LF after a UTF-8 byte order mark; empty and blank lines
  // give no output. The UTF-16 text needs its length of 14 spelled out, since it holds NUL bytes.
  const struct {
    std::string input, out;
  } cases[] = {
      {"\xEF\xBB\xBF"
       "1+1\r\n2+2\r3+3\n\n \t\n4+4",
       "2\n4\n6\n8\n"},
      {std::string("\xFF\xFE"
                   "4\0*\0"
                   "2\0\r\0\n\0"
                   "1\0",
                   14),
       "8\n1\n"},                              // UTF-16LE
      {"\x93\xfa=3\r\n\x93\xfa*2", "3\n6\n"},  // CP932: 日=3, 日*2
  };
  for (const auto& c : cases) EXPECT_EQ(Eval({}, c.input).out, c.out) << c.input;
  // One byte more than 16 MiB; nothing is evaluated, not even the part within the limit.
  const Outcome huge = Eval({}, std::string((std::size_t{16} << 20) + 1, '1'));
  EXPECT_EQ(huge.status, kExitFailed);
  EXPECT_EQ(huge.out, "");
  EXPECT_EQ(huge.err,
            "bromwich-cli eval: cannot read standard input: larger than 16 MiB, the limit for "
            "program and data files\n");
}

TEST(CliEval, QuotientsAndModuliNearTheLimitsOfDouble) {
  // Plain squares would leave the range of double here: 1E155 squared is 1E310. The last modulus
  // is a 3-4-5 triangle scaled by 1E200.
  const Outcome r = Eval({"1/(2E-162)", "1E155/1E155", "abs(1E200)", "abs(3E200+4E200j)", "1/0"});
  EXPECT_EQ(r.out, "5E+161\n1\n1E+200\n5E+200\nError\n");
}

TEST(CliEval, MalformedInputNeverCrashes) {
  // The nesting is deep enough to exhaust the stack of a parser that recursed without a limit. The
  // final 1 shows that the same run goes on after the four errors.
  const Outcome r = Eval({std::string(100000, '('), "\xff\xfe", std::string("\x01\x02", 2),
                          "Dim " + std::string(3000, '('), "1"});
  EXPECT_EQ(r.status, kExitFailed);
  EXPECT_EQ(r.out, "Error\nError\nError\nError\n1\n");
}

}  // namespace
}  // namespace bromwich::cli
