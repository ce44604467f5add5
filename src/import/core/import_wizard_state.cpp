/*
 * Keeps the wizard's choices as text captions and derives the preview and the number lists from
 * them and from the file. The caller sets the captions, then Activate reads the file, fills the
 * lists and selects the remembered numbers. Each selection is written back into its caption, so
 * the captions carry the choices through Ok or Cancel to the next use. ChoicesFromLabels turns
 * them into checked numbers once ResultLb says that the wizard ended with Ok.
 */
#include "import/core/import_wizard_state.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "files/text_file.h"

namespace bromwich {

namespace {

Text NumberText(int n) { return FromUtf8(std::to_string(n)); }

// The caption read as a number (0 when it holds none).
double CaptionNumber(const Text& caption) { return ReadFieldNumber(caption).value_or(0.0); }

// The caption as a 16-bit count rounded half to even, or nothing when it is out of range.
std::optional<int> CaptionInteger(const Text& caption) {
  const double rounded = std::nearbyint(CaptionNumber(caption));
  // Compared while still a double, since converting a value such as 1E300 to int is undefined.
  // 40000 gives nothing; 2.5 has become 2.
  if (!(rounded >= std::numeric_limits<std::int16_t>::min() &&
        rounded <= std::numeric_limits<std::int16_t>::max())) {
    return std::nullopt;
  }
  return static_cast<int>(rounded);
}

// i in three digits with leading zeros and a bar: 001|.
Text PreviewPrefix(int i) {
  Text digits = NumberText(i);
  while (digits.size() < 3) digits.insert(digits.begin(), U'0');
  return digits + U"|";
}

// The numbers 1 … count, highest first.
void FillDescending(NumberList& list, int count) {
  list.items.clear();
  list.selected = -1;
  for (int k = count; k >= 1; --k) list.items.push_back(NumberText(k));
}

}  // namespace

ImportWizardState::ImportWizardState()
    : delimiterItems_{U" ", U",", U";", U"="}, delimiterText_(U" ") {}

bool ImportWizardState::Activate(std::string* error) {
  labels.ResultLb = Text(U"0");
  visible_ = true;
  std::vector<Text> lines;
  if (!ReadTextFileLines(ToUtf8(labels.FileNameLb), lines, error)) {
    Cancel();
    return false;
  }
  constexpr auto limit = static_cast<std::size_t>(kPreviewLineLimit);
  if (lines.size() > limit) lines.resize(limit);
  sampleList_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    sampleList_.push_back(PreviewPrefix(static_cast<int>(i) + 1) + lines[i]);
  }
  const int lineCount = static_cast<int>(lines.size());
  FillDescending(topRow_, lineCount);
  if (specialRowVisible) FillDescending(specialRow_, lineCount);
  // For an empty file the list is empty and SelectRemembered returns at once, so TopRowLb keeps
  // its number for the next file.
  SelectRemembered(topRow_, labels.TopRowLb, 4);
  if (lineCount == 0) {
    if (error != nullptr) *error = std::string(kEmptyFileError);
    Cancel();
    return false;
  }
  const int columns = std::max(0, CaptionInteger(labels.MaxColumnLb).value_or(0));
  FillDescending(topColumn_, columns);
  SelectRemembered(topColumn_, labels.TopColumnLb, 1);
  if (chnoListVisible) {
    FillDescending(chnoList_, columns);
    SelectRemembered(chnoList_, labels.ChnoLb, 1);
  }
  // The box starts from the remembered delimiter, so Enter without typing leaves DelmLb as it is.
  delimiterText_ = labels.DelmLb;
  SetDelimiterFocus(true);
  if (specialRowVisible) SelectRemembered(specialRow_, labels.SpecialLb, 2);
  return true;
}

void ImportWizardState::ChooseDelimiter(int index) {
  if (index < 0 || index >= static_cast<int>(delimiterItems_.size())) return;
  delimiterText_ = delimiterItems_[static_cast<std::size_t>(index)];
  labels.DelmLb = delimiterText_;
}

void ImportWizardState::Ok() {
  labels.ResultLb = Text(U"1");
  Cancel();
}

void ImportWizardState::Cancel() {
  sampleList_.clear();
  visible_ = false;
}

void ImportWizardState::Select(NumberList& list, int index, Text& label) {
  if (index < 0 || index >= list.Count()) return;
  list.selected = index;
  label = list.items[static_cast<std::size_t>(index)];
}

void ImportWizardState::SelectRemembered(NumberList& list, Text& label, int defaultNumber) {
  if (list.Count() == 0) return;
  const double r = CaptionNumber(label);
  int index = list.IndexOf(defaultNumber);
  if (r > 0) {
    // With 200 rows a remembered 4 gives 196, the index of "4" in the descending list; a
    // remembered 300 gives -100 and so -1. The range is checked before the cast because the
    // caption may hold a number too large for int.
    const double at = std::nearbyint(list.Count() - r);
    index = at >= 0 && at < list.Count() ? static_cast<int>(at) : -1;
  }
  // The fall-back to number 1 also overwrites the label, so the number remembered before is lost.
  Select(list, index >= 0 ? index : list.IndexOf(1), label);
}

std::optional<ImportChoices> ChoicesFromLabels(const ImportWizardLabels& labels) {
  if (CaptionNumber(labels.ResultLb) == 0) return std::nullopt;
  const auto topRow = CaptionInteger(labels.TopRowLb);
  const auto parameterRow = CaptionInteger(labels.SpecialLb);
  const auto column = CaptionInteger(labels.TopColumnLb);
  // A row or column caption still at its initial 0 ends here, as does one beyond 16 bits.
  if (!topRow || !parameterRow || !column || *topRow < 1 || *parameterRow < 1 || *column < 1) {
    return std::nullopt;
  }
  ImportChoices choices;
  choices.topRow = *topRow;
  choices.parameterRow = *parameterRow;
  choices.firstColumn = *column;
  choices.delimiter = labels.DelmLb;
  return choices;
}

}  // namespace bromwich
