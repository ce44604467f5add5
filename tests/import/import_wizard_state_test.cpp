/*
 * Drives the import wizard's state without any window, on real files in a temporary directory. The
 * labels are the state everything shares: a test sets the file name and column count there,
 * Activate reads the file and fills the lists, selections write back into the labels, and Ok or
 * Cancel hides the wizard. ChoicesFromLabels then turns the labels into typed choices, but only
 * after an Ok. Because the labels outlive a showing, several tests activate the same wizard twice
 * to see what is kept and what is reset.
 */
#include "import/core/import_wizard_state.h"

#include <gtest/gtest.h>

#include <string>

#include "files/text_file.h"
#include "support/temp_dir.h"
#include "transform/core/data_text.h"

namespace bromwich {
namespace {

using test::TempDir;

// A wizard of the main window (five columns offered) on a fresh directory of files.
class ImportWizardTest : public ::testing::Test {
 protected:
  // Has to be set before Activate, which builds the column list from it: "5" gives the items 5
  // down to 1.
  ImportWizardTest() { wizard.labels.MaxColumnLb = U"5"; }

  // Writes lines "line 1" … "line n" and shows the wizard on them.
  bool ShowOn(int n, const char* name = "d.Txt") {
    Text text;
    for (int i = 1; i <= n; ++i) text += FromUtf8("line " + std::to_string(i) + "\r\n");
    dir.WriteBytes(name, ToUtf8(text));
    // Activates at once, so labels a test wants to change must be set before this call.
    return ShowFile(name);
  }
  bool ShowFile(const char* name) {
    wizard.labels.FileNameLb = FromUtf8(dir.File(name));
    return wizard.Activate(&error);
  }
  // The number shown in the selected item, not its index: the lists count down, so in a list of 20
  // rows index 13 is row 7. No selection gives 0, which no list here contains.
  static int Selected(const NumberList& list) {
    return list.selected < 0 ? 0 : std::stoi(ToUtf8(list.items[std::size_t(list.selected)]));
  }

  TempDir dir;
  ImportWizardState wizard;
  // Filled by Activate when it fails; the missing-file test looks for the file name in it.
  std::string error;
};

// A file written by the program's own writer must be readable with the wizard's untouched
// defaults: parameters in row 2, data from row 4, first column 1, comma. With WordNumber 4 the
// file has 7 lines, so rows 4 to 7 are left for the data.
TEST_F(ImportWizardTest, FirstUseOnAWrittenDataFileOffersItsLayout) {
  TransformParams params;
  params.WordNumber = 4;
  Channels channels{};
  dir.WriteBytes("e.Ldt", ToUtf8(DataResultFileText(params, channels)));
  ASSERT_TRUE(ShowFile("e.Ldt"));
  EXPECT_TRUE(wizard.Visible());
  EXPECT_EQ(wizard.SampleList().size(), 7u);
  EXPECT_EQ(wizard.SampleList()[0], Text(U"001|") + Text(kDataHeader));
  EXPECT_TRUE(wizard.SampleList()[1].starts_with(U"002|    4    ,  5.000E+00 ,   5.0"));
  EXPECT_EQ(wizard.TopRow().items, (std::vector<Text>{U"7", U"6", U"5", U"4", U"3", U"2", U"1"}));
  EXPECT_EQ(wizard.TopColumn().items, (std::vector<Text>{U"5", U"4", U"3", U"2", U"1"}));
  // In a list counting down from n, number k sits at index n - k: row 4 of 7 is at index 3, row 2
  // at index 5, column 1 of 5 at index 4.
  EXPECT_EQ(wizard.TopRow().selected, 7 - 4);
  EXPECT_EQ(wizard.SpecialRow().selected, 7 - 2);
  EXPECT_EQ(wizard.TopColumn().selected, 5 - 1);
  EXPECT_TRUE(wizard.ChnoList().items.empty());
  EXPECT_EQ(wizard.DelimiterText(), U",");
  // The delimiter box has the focus when the wizard opens, and Enter belongs to the box while it
  // does.
  EXPECT_FALSE(wizard.OkIsDefault());
  EXPECT_EQ(wizard.labels.ResultLb, U"0");
  wizard.Ok();
  EXPECT_FALSE(wizard.Visible());
  EXPECT_TRUE(wizard.SampleList().empty());
  const auto choices = ChoicesFromLabels(wizard.labels);
  ASSERT_TRUE(choices.has_value());
  EXPECT_EQ(choices->parameterRow, 2);
  EXPECT_EQ(choices->topRow, 4);
  EXPECT_EQ(choices->firstColumn, 1);
  EXPECT_EQ(choices->delimiter, U",");
  // Closes the circle: the choices taken from the labels read the written file back.
  Text reason;
  EXPECT_TRUE(ReadLapDataFile(dir.File("e.Ldt"), *choices, params, channels, reason))
      << ToUtf8(reason);
}

TEST_F(ImportWizardTest, ShowsAtMost200Lines) {
  ASSERT_TRUE(ShowOn(250));
  ASSERT_EQ(wizard.SampleList().size(), 200u);
  EXPECT_EQ(wizard.SampleList().front(), U"001|line 1");
  EXPECT_EQ(wizard.SampleList()[98], U"099|line 99");
  EXPECT_EQ(wizard.SampleList().back(), U"200|line 200");
  ASSERT_EQ(wizard.TopRow().Count(), 200);
  EXPECT_EQ(wizard.TopRow().items.front(), U"200");
  EXPECT_EQ(wizard.TopRow().items.back(), U"1");
  EXPECT_EQ(wizard.SpecialRow().Count(), 200);
  // Row 4 counts from the end of the shortened list, 200 - 4, not from the file's 250 lines.
  EXPECT_EQ(wizard.TopRow().IndexOf(4), 196);
}

TEST_F(ImportWizardTest, RemembersChoicesAndFallsBackToTheFirstRowOrColumn) {
  ASSERT_TRUE(ShowOn(20));
  wizard.SelectTopRow(wizard.TopRow().IndexOf(7));
  wizard.SelectSpecialRow(wizard.SpecialRow().IndexOf(6));
  wizard.SelectTopColumn(wizard.TopColumn().IndexOf(3));
  EXPECT_EQ(wizard.labels.TopRowLb, U"7");
  wizard.Ok();

  // Another file of the same length: the choices belong to the wizard, not to the file.
  ASSERT_TRUE(ShowOn(20, "same.Txt"));
  EXPECT_EQ(Selected(wizard.TopRow()), 7);
  EXPECT_EQ(Selected(wizard.SpecialRow()), 6);
  EXPECT_EQ(Selected(wizard.TopColumn()), 3);
  wizard.Ok();

  // A shorter file and fewer columns: row and column 1 instead of what lies beyond them.
  wizard.labels.MaxColumnLb = U"2";
  ASSERT_TRUE(ShowOn(5, "short.Txt"));
  // Rows 7 and 6 lie beyond 5 lines and column 3 beyond 2 columns. Row 1 is the last item, index
  // 4, and the labels are rewritten too, so the earlier choice is gone.
  EXPECT_EQ(wizard.TopRow().selected, 4);
  EXPECT_EQ(wizard.labels.TopRowLb, U"1");
  EXPECT_EQ(Selected(wizard.SpecialRow()), 1);
  EXPECT_EQ(Selected(wizard.TopColumn()), 1);
  EXPECT_EQ(wizard.labels.TopColumnLb, U"1");

  // The defaults themselves fall back on a file too short for them.
  ImportWizardState fresh;
  fresh.labels.FileNameLb = wizard.labels.FileNameLb;
  dir.WriteBytes("one.Txt", "only\r\n");
  fresh.labels.FileNameLb = FromUtf8(dir.File("one.Txt"));
  ASSERT_TRUE(fresh.Activate());
  EXPECT_EQ(fresh.labels.TopRowLb, U"1");
  EXPECT_EQ(fresh.labels.SpecialLb, U"1");
  EXPECT_EQ(fresh.labels.TopColumnLb, U"1");  // MaxColumnLb "1" at start
  // An index outside a list selects nothing and leaves the label.
  fresh.SelectTopRow(1);
  // The one-line file gives a list with index 0 alone, so 1 is just past its end and -1 just
  // before it.
  fresh.SelectTopRow(-1);
  EXPECT_EQ(fresh.labels.TopRowLb, U"1");
}

TEST_F(ImportWizardTest, DelimiterIsTakenOnChoiceOrOnEnterOnly) {
  EXPECT_EQ(wizard.DelimiterItems(), (std::vector<Text>{U" ", U",", U";", U"="}));
  EXPECT_EQ(wizard.DelimiterText(), U" ");
  ASSERT_TRUE(ShowOn(5));
  wizard.TypeDelimiter(U";");
  EXPECT_EQ(wizard.labels.DelmLb, U",");  // typed, not yet taken over
  wizard.DelimiterEnter();
  EXPECT_EQ(wizard.labels.DelmLb, U";");
  EXPECT_TRUE(wizard.Visible());  // Enter in the box does not close the wizard
  EXPECT_FALSE(wizard.OkIsDefault());
  wizard.SetDelimiterFocus(false);
  EXPECT_TRUE(wizard.OkIsDefault());
  wizard.TypeDelimiter(U"|");
  // The "|" was typed without Enter, so Ok keeps the ";" taken over earlier, and the next showing
  // puts ";" back in the box.
  wizard.Ok();
  EXPECT_EQ(ChoicesFromLabels(wizard.labels)->delimiter, U";");

  ASSERT_TRUE(ShowOn(5));
  EXPECT_EQ(wizard.DelimiterText(), U";");
  wizard.ChooseDelimiter(0);
  EXPECT_EQ(wizard.labels.DelmLb, U" ");
  // One past the four items, so the label stays as it was.
  wizard.ChooseDelimiter(4);
  EXPECT_EQ(wizard.labels.DelmLb, U" ");
}

// Activate sets ResultLb back to "0"; without that, the "1" of the earlier Ok would make this
// Cancel look accepted.
TEST_F(ImportWizardTest, CancelAfterAnEarlierOkReportsCancelled) {
  ASSERT_TRUE(ShowOn(5));
  wizard.Ok();
  EXPECT_EQ(wizard.labels.ResultLb, U"1");
  ASSERT_TRUE(ShowOn(5));
  EXPECT_EQ(wizard.labels.ResultLb, U"0");
  wizard.Cancel();
  EXPECT_FALSE(wizard.Visible());
  EXPECT_EQ(wizard.labels.ResultLb, U"0");
  EXPECT_FALSE(ChoicesFromLabels(wizard.labels).has_value());
  EXPECT_EQ(wizard.labels.TopRowLb, U"4");  // the choices stay for the next use
}

// The reset must also happen when Activate fails, or the earlier Ok would still count. An empty
// file is refused like a missing one.
TEST_F(ImportWizardTest, AMissingOrEmptyFileHidesTheWizardAsCancelled) {
  ASSERT_TRUE(ShowOn(5));
  wizard.Ok();
  EXPECT_FALSE(ShowFile("none.Txt"));
  EXPECT_FALSE(wizard.Visible());
  EXPECT_EQ(wizard.labels.ResultLb, U"0");
  EXPECT_NE(error.find("none.Txt"), std::string::npos);
  dir.WriteBytes("empty.Txt", "");
  EXPECT_FALSE(ShowFile("empty.Txt"));
  EXPECT_FALSE(wizard.Visible());
  EXPECT_FALSE(ChoicesFromLabels(wizard.labels).has_value());
  // The initial file name, two double quotes, names no file.
  ImportWizardState fresh;
  EXPECT_FALSE(fresh.Activate());
}

TEST(ImportChoicesFromLabels, CaptionsThatAreNoLineOrColumn) {
  ImportWizardLabels labels;
  labels.ResultLb = U"1";
  labels.SpecialLb = U"2";
  labels.TopRowLb = U"4";
  labels.TopColumnLb = U"2.6";
  labels.DelmLb = U" ";
  auto choices = ChoicesFromLabels(labels);
  ASSERT_TRUE(choices.has_value());
  // A fractional caption is rounded, not cut: 2.6 becomes column 3.
  EXPECT_EQ(choices->firstColumn, 3);
  EXPECT_EQ(choices->delimiter, U" ");
  for (const char* bad : {"0", "x", "40000"}) {
    // Starts from the accepted labels, so the top row alone can cause the refusal.
    ImportWizardLabels wrong = labels;
    wrong.TopRowLb = FromUtf8(bad);
    EXPECT_FALSE(ChoicesFromLabels(wrong).has_value()) << bad;
  }
}

}  // namespace
}  // namespace bromwich
