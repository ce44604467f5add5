/*
 * Runs the command-line tool on the examples printed in the documentation and compares its output
 * with the text beside them, so the documents and the tool have to change together. Documents are
 * read from disk at test time and cut into fenced blocks, whose lines become arguments or standard
 * input for RunTool. A second group of tests asks for the help of six commands by several routes
 * and checks which options it lists.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "cli/run_tool.h"

namespace bromwich::cli {
namespace {

using test::RunTool;

// A document that cannot be opened gives an empty string and no error, so the tests assert that
// they found blocks before they compare. Binary mode keeps the line ends as they stand in the
// file.
std::string ReadDoc(const std::string& name) {
  std::ifstream in(std::string(BROMWICH_TEST_DATA_DIR) + "/../../docs/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Block {
  std::string kind, body;
};

// The fenced blocks of a document whose info string is eval or run.
std::vector<Block> Blocks(const std::string& doc) {
  std::vector<Block> blocks;
  // The body ends at the first backtick, so a block with a backtick inside it is not matched. The
  // info string must be followed directly by LF; a fence line ending in CRLF would be passed over.
  const std::regex fence("```(eval|run)\n([^`]*)```");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), fence); it != std::sregex_iterator();
       ++it) {
    blocks.push_back({(*it)[1], (*it)[2]});
  }
  return blocks;
}

std::vector<std::string> Lines(const std::string& text) {
  // getline drops the LF, and the LF that ends a block makes no extra empty line. The test of run
  // blocks relies on this when it takes lines.back() as the result comment.
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

const std::string kArrow = " ⇒ ";

// Each eval line gives the text after its arrow; each run block's last comment is its result.
TEST(CliDocs, LanguageExamplesGiveWhatTheySay) {
  const std::vector<Block> blocks = Blocks(ReadDoc("language.md"));
  ASSERT_GE(blocks.size(), 10u);
  for (const Block& block : blocks) {
    const auto lines = Lines(block.body);
    if (block.kind == "eval") {
      // A whole block goes to one call, so a variable set on one line is known to the lines after
      // it. The "--" keeps a line that starts with a minus from being taken as an option.
      std::vector<std::string> args = {"eval", "--"};
      std::string want;
      for (const auto& line : lines) {
        const auto arrow = line.find(kArrow);
        ASSERT_NE(arrow, std::string::npos) << line;
        args.push_back(line.substr(0, arrow));
        want += line.substr(arrow + kArrow.size()) + "\n";
      }
      EXPECT_EQ(RunTool(args).out, want) << block.body;
    } else {
      const std::string& last = lines.back();
      // The result line is itself a comment of the language, which is why it can be sent along
      // with the program below.
      ASSERT_TRUE(last.starts_with("'" + kArrow)) << last;
      std::string program;
      for (const auto& line : lines) program += line + "\r\n";
      const auto r = RunTool({"run", "-"}, program);
      // The 1 skips the apostrophe and kArrow.size() counts bytes: a blank, three UTF-8 bytes for
      // the arrow and a blank, so six bytes go in all.
      EXPECT_EQ(r.out, last.substr(1 + kArrow.size()) + "\n") << block.body << r.err;
    }
  }
}

// The block of a document with this info string.
std::string FencedBlock(const std::string& doc, const std::string& kind) {
  const std::string open = "```" + kind + "\n";
  const auto start = doc.find(open);
  // Only the first block of a kind is found. Empty stands for "none", which the caller checks for
  // prg.
  if (start == std::string::npos) return {};
  const auto body = start + open.size();
  // Without a closing fence, find gives npos, and the count is still so large that substr takes
  // everything up to the end.
  return doc.substr(body, doc.find("```", body) - body);
}

std::string WithoutCr(std::string text) {
  std::erase(text, '\r');
  return text;
}

TEST(CliDocs, FileExamplesAreWhatTheToolWrites) {
  const std::string doc = ReadDoc("files.md");
  const std::string program = FencedBlock(doc, "prg");
  ASSERT_FALSE(program.empty());
  const auto ldt = RunTool({"invert", "--N", "4", "-"}, program);
  ASSERT_EQ(ldt.status, kExitOk) << ldt.err;
  // The data/result text has CRLF line ends while the block is compared with LF, so the CRs go
  // first. The CSV below already ends its lines in LF and is compared as it is.
  EXPECT_EQ(WithoutCr(ldt.out), FencedBlock(doc, "ldt"));
  const auto csv = RunTool({"invert", "--N", "4", "--csv", "-"}, program);
  EXPECT_EQ(csv.out, FencedBlock(doc, "csv"));
}

TEST(CliDocs, HelpLanguageIsTheShortForm) {
  const auto r = RunTool({"help", "language"});
  EXPECT_EQ(r.status, kExitOk);
  for (const char* part : {"(1E-05)", "Pai", "Return", "End Function", "Sqrt(", "Gauss("}) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace bromwich::cli

namespace bromwich::cli {
namespace {

TEST(CliHelp, DashHAndHelpCommandShowTheCommandsHelp) {
  for (const char* command : {"eval", "run", "invert", "invert-data", "samples", "sample"}) {
    const auto viaHelp = RunTool({"help", command});
    EXPECT_EQ(viaHelp.status, kExitOk) << command;
    EXPECT_EQ(RunTool({command, "-h"}).out, viaHelp.out) << command;
    EXPECT_EQ(RunTool({command, "--help"}).out, viaHelp.out) << command;
    EXPECT_NE(viaHelp.out.find("-h, --help"), std::string::npos);
  }
  EXPECT_EQ(RunTool({"help", "nonsense"}).status, kExitUsage);
}

TEST(CliHelp, OnlyTheOptionsACommandHeedsAreListed) {
  const struct {
    const char* command;
    bool precision, caseSensitive;
  } cases[] = {{"eval", true, true},          {"run", true, true},       {"invert", false, true},
               {"invert-data", false, false}, {"samples", false, false}, {"sample", false, false}};
  for (const auto& c : cases) {
    const std::string help = RunTool({"help", c.command}).out;
    // Comparing with the flag checks both directions: an option that is missing and one that is
    // listed needlessly both fail.
    EXPECT_EQ(help.find("--full-precision") != std::string::npos, c.precision) << c.command;
    EXPECT_EQ(help.find("--case-sensitive") != std::string::npos, c.caseSensitive) << c.command;
  }
  // Still accepted, as scripts may pass them.
  EXPECT_EQ(RunTool({"samples", "--full-precision"}).status, kExitOk);
  // The CSV help says what the columns are.
  const std::string invert = RunTool({"help", "invert"}).out;
  EXPECT_NE(invert.find("real and imag are the scaled samples"), std::string::npos);
  EXPECT_NE(invert.find("y is f(t)"), std::string::npos);
}

}  // namespace
}  // namespace bromwich::cli
