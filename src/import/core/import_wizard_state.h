#pragma once
// The text data import wizard ReadFileWisard without its window: the captions of its hidden
// labels (its interface and its memory between uses), the 200-line preview, the number lists
// shown highest first, the remembered choices with their fall-backs and the delimiter box.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/core/field_number.h"
#include "import/core/import_choices.h"
#include "language/text/text.h"

namespace bromwich {

inline constexpr int kPreviewLineLimit = 200;
// What Activate reports for a file with no line (no message is shown for it).
inline constexpr std::string_view kEmptyFileError = "the file is empty";

// The captions of the labels in the hidden frame Controls, with their initial values.
struct ImportWizardLabels {
  Text FileNameLb = U"\"\"";  // the file to show (set by the caller)
  Text MaxColumnLb = U"1";    // how many column numbers to offer (the main window sets "5")
  Text SpecialLb = U"0";      // chosen parameter row, 1-based
  Text TopRowLb = U"0";       // chosen first data row, 1-based
  Text TopColumnLb = U"0";    // chosen first data column, 1-based
  Text DelmLb = U",";         // chosen delimiter
  Text ChnoLb = U"0";         // chosen channel (not used by the main window)
  Text ResultLb = U"0";       // "1" after Ok, "0" otherwise
};

// A list of the numbers 1 … count shown highest first: number r is the item at count − r.
struct NumberList {
  std::vector<Text> items;
  int selected = -1;  // the list index, −1 for none

  int Count() const { return static_cast<int>(items.size()); }
  // The index of number r, or −1 when r is not in the list.
  int IndexOf(int r) const { return r >= 1 && r <= Count() ? Count() - r : -1; }
};

class ImportWizardState {
 public:
  // Loading: the delimiter box offers " ", ",", ";" and "=" and shows " ".
  ImportWizardState();

  ImportWizardLabels labels;
  bool specialRowVisible = true;  // SpecialRow is shown
  bool chnoListVisible = false;   // ChnoList and its label are hidden

  // The wizard is shown: reads at most 200 lines of FileNameLb into the preview and the row
  // lists, offers MaxColumnLb columns and selects the remembered choices (row 4, column 1 and
  // parameter row 2 when none is remembered; row or column 1 when the remembered one is beyond
  // the lists, also for a default beyond them). ResultLb becomes "0". False when the file cannot
  // be read (error describes why) or is empty: the wizard has then hidden itself as on Cancel.
  bool Activate(std::string* error = nullptr);
  bool Visible() const { return visible_; }

  // "001|" followed by the line, for each line read.
  const std::vector<Text>& SampleList() const { return sampleList_; }
  const NumberList& SpecialRow() const { return specialRow_; }
  const NumberList& TopRow() const { return topRow_; }
  const NumberList& TopColumn() const { return topColumn_; }
  const NumberList& ChnoList() const { return chnoList_; }

  // A selection in a list copies the item into its label; an index outside the list is ignored.
  void SelectSpecialRow(int index) { Select(specialRow_, index, labels.SpecialLb); }
  void SelectTopRow(int index) { Select(topRow_, index, labels.TopRowLb); }
  void SelectTopColumn(int index) { Select(topColumn_, index, labels.TopColumnLb); }
  void SelectChno(int index) { Select(chnoList_, index, labels.ChnoLb); }

  // DelimiterList: choosing an item takes it over; typed text only on Enter.
  const std::vector<Text>& DelimiterItems() const { return delimiterItems_; }
  const Text& DelimiterText() const { return delimiterText_; }
  void ChooseDelimiter(int index);
  void TypeDelimiter(TextView text) { delimiterText_ = Text(text); }
  void DelimiterEnter() { labels.DelmLb = delimiterText_; }
  // While the box has the focus Ok is not the default button, so Enter does not close.
  void SetDelimiterFocus(bool focused) { okIsDefault_ = !focused; }
  bool OkIsDefault() const { return okIsDefault_; }

  // Ok: ResultLb "1", then as Cancel. Cancel: the preview is cleared and the wizard hidden; the
  // labels keep the choices for the next use.
  void Ok();
  void Cancel();

 private:
  static void Select(NumberList& list, int index, Text& label);
  // Selects the number that label remembers, else defaultNumber; row 1 when that is not in it.
  static void SelectRemembered(NumberList& list, Text& label, int defaultNumber);

  std::vector<Text> sampleList_;
  NumberList specialRow_, topRow_, topColumn_, chnoList_;
  std::vector<Text> delimiterItems_;
  Text delimiterText_;
  bool okIsDefault_ = true;
  bool visible_ = false;
};

// What ReadLapData takes from the labels after the wizard has closed: nothing when ResultLb
// reads 0 (cancelled) or a choice is not a usable line or column number.
std::optional<ImportChoices> ChoicesFromLabels(const ImportWizardLabels& labels);

}  // namespace bromwich
