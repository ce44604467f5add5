#include "transform/result_file_actions.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <exception>
#include <memory>
#include <string>

#include "calculator/core/program_file.h"
#include "calculator/core/program_file_dialog.h"
#include "files/text_file.h"
#include "import/core/import_wizard_state.h"
#include "import/import_wizard.h"
#include "qt/file_messages.h"
#include "qt/qt_text.h"
#include "qt/recent_files.h"
#include "qt/window_links.h"
#include "transform/core/csv_text.h"
#include "transform/core/data_text.h"
#include "transform/core/transform_document.h"

namespace bromwich {

namespace {

// The window's one filter: 1 programs, 2 data files, 3 text files, 4 all files.
constexpr int kProgramFilter = 1;
constexpr int kDataFilter = 2;

constexpr std::u32string_view kOpenDataTitle = U"データファイルを開く";
constexpr std::u32string_view kSaveDataTitle = U"データファイルを保存";

// The wizard's question for the γ0 that a CSV of `invert --csv` does not hold.
std::optional<QString> AskGanmaText(QWidget* parent, double current) {
  bool ok = false;
  const QString text = QInputDialog::getText(
      parent, QStringLiteral("テキストデータ読込み"),
      QStringLiteral("bromwich-cli invert --csv のファイルです．N と T は行と t の列から\n"
                     "決まります．逆変換の γ0（=γ×T）を入力してください："),
      QLineEdit::Normal, QString::number(current, 'g', 15), &ok);
  if (!ok) return std::nullopt;
  return text;
}

}  // namespace

ResultFileActions::ResultFileActions(ResultFileWindow& window, UserDialogs& dialogs)
    : window_(window),
      dialogs_(dialogs),
      wizard_(new ReadFileWisard(window.DialogParent(), &dialogs)) {}

void ResultFileActions::SetFileDialogs(FileDialogs* files) {
  files_ = files != nullptr ? files : &qtFiles_;
}

std::optional<Text> ResultFileActions::AskOpen(std::u32string_view title, int filterIndex) {
  WindowFileChoice choice(*files_, dialogs_, window_.DialogParent());
  FileDialogTexts texts{Text(title), Text(kProgramFileFilter), filterIndex, {}};
  return AskOpenFileName(directories_, choice, texts, U"");
}

std::optional<Text> ResultFileActions::AskSave(std::u32string_view title, int filterIndex,
                                               std::u32string_view suffix) {
  WindowFileChoice choice(*files_, dialogs_, window_.DialogParent());
  FileDialogTexts texts{Text(title), Text(kProgramFileFilter), filterIndex, Text(suffix)};
  return AskSaveFileName(directories_, choice, texts, U"", true);
}

// The data and the result with N, T and γ0 as their labels show them and, for data made by the
// program, its listing. The file is replaced atomically: a failed save keeps the old one.
void ResultFileActions::WriteDataAndResult() {
  window_.ShowStatus(U"");
  const std::optional<Text> name = AskSave(kSaveDataTitle, kDataFilter, U"Ldt");
  if (!name) {
    window_.ShowStatus(kStatusWriteFailed);
    return;
  }
  dataFileName_ = *name;
  window_.ShowStatus(kStatusWriteStarted);
  std::string error;
  bool written = false;
  try {
    const TransformDocument& document = window_.WindowDocument();
    const bool fromProgram = document.Source() == DataSource::Math;
    const Text text = DataResultFileText(document.Params(), document.ChannelValues(),
                                         fromProgram ? &window_.ProgramText() : nullptr);
    written = WriteTextFile(ToUtf8(dataFileName_), text, &error);
  } catch (const std::exception& fault) {
    error = fault.what();
  }
  if (!written) {
    ShowFileFailure(dialogs_, window_.DialogParent(), FileFailure::Write, error);
    window_.ShowStatus(kStatusWriteFailed);
    return;
  }
  NoteRecentFile(RecentKind::Data, ToQString(dataFileName_));
  window_.ShowStatus(kStatusWriteDone);
}

void ResultFileActions::SavePlot(PlotFormat format) {
  static constexpr struct {
    std::u32string_view filter, suffix;
  } kKinds[] = {
      {U"PNG(*.png)|*.png", U"png"}, {U"SVG(*.svg)|*.svg", U"svg"}, {U"PDF(*.pdf)|*.pdf", U"pdf"}};
  const auto& kind = kKinds[static_cast<int>(format)];
  WindowFileChoice choice(*files_, dialogs_, window_.DialogParent());
  const FileDialogTexts texts{Text(U"図を保存"), Text(kind.filter), 1, Text(kind.suffix)};
  const std::optional<Text> name = AskSaveFileName(directories_, choice, texts, U"", true);
  if (!name) return;
  QString error;
  if (!bromwich::SavePlot(window_.Plot(), format, ToQString(*name), error)) {
    ShowFileFailure(dialogs_, window_.DialogParent(), FileFailure::Write, error.toStdString());
    window_.ShowStatus(U"図の保存失敗");
    return;
  }
  window_.ShowStatus(U"図の保存成功");
}

void ResultFileActions::ExportCsv() {
  if (!window_.WindowDocument().HasSamples()) {
    window_.ShowStatus(kStatusNoSamples);
    return;
  }
  const TransformDocument& document = window_.WindowDocument();
  ExportCsvText(CsvText(document.Params(), document.ChannelValues(), window_.CheckValues()));
}

void ResultFileActions::ExportCsvText(const std::string& csv) {
  WindowFileChoice choice(*files_, dialogs_, window_.DialogParent());
  const FileDialogTexts texts{Text(U"CSV で書出し"), Text(U"CSV(*.csv)|*.csv"), 1, Text(U"csv")};
  const std::optional<Text> name = AskSaveFileName(directories_, choice, texts, U"", true);
  if (!name) return;
  std::string error;
  if (!WriteTextFile(ToUtf8(*name), FromUtf8(csv), &error)) {
    ShowFileFailure(dialogs_, window_.DialogParent(), FileFailure::Write, error);
    window_.ShowStatus(kStatusWriteFailed);
    return;
  }
  NoteRecentFile(RecentKind::Data, ToQString(*name));  // the import reads it back
  window_.ShowStatus(kStatusWriteDone);
}

void ResultFileActions::ReadLapData(const std::optional<Text>& path) {
  window_.ShowStatus(U"");
  Text reason;
  if (!ReadWithWizard(path, reason)) ReadFailed(reason);
}

// The file chosen, its layout told in the wizard, then read; N, T and γ0 are checked before any
// parameter changes. On success the data are inverted and plotted at once.
bool ResultFileActions::ReadWithWizard(const std::optional<Text>& path, Text& reason) {
  const std::optional<Text> name = path ? path : AskOpen(kOpenDataTitle, kDataFilter);
  if (!name) return false;
  dataFileName_ = *name;
  TransformDocument& document = window_.WindowDocument();
  // Read into a copy: a file that fails half-way leaves the data and their plot as they were.
  TransformParams params = document.Params();
  auto channels = std::make_unique<Channels>(document.ChannelValues());
  try {
    if (!ReadSamples(params, *channels, reason)) return false;
  } catch (const std::exception& fault) {
    reason = FromUtf8(fault.what());
    return false;
  }
  document.ChannelValues() = *channels;
  document.SetWordNumber(params.WordNumber);
  document.SetGanma(params.Ganma);
  document.SetTend(params.Tend);
  window_.ShowStatus(kStatusReadDone);
  NoteRecentFile(RecentKind::Data, ToQString(dataFileName_));
  document.SetSource(DataSource::File);
  window_.ClearScreen();
  window_.InvertAndPlot();
  return true;
}

// Once the layout is told, the result and source of before are gone, also if the read fails.
void ResultFileActions::StartRead() {
  window_.ShowStatus(kStatusReadStarted);
  window_.WindowDocument().SetResult(false);
  window_.WindowDocument().SetSource(DataSource::None);
}

// The CSV of `invert --csv` is known by its first line; any other file goes through the wizard.
bool ResultFileActions::ReadSamples(TransformParams& params, Channels& channels, Text& reason) {
  std::vector<Text> lines;
  std::string error;
  const bool readable = ReadTextFileLines(ToUtf8(dataFileName_), lines, &error);
  if (readable && !lines.empty() && IsInvertCsvHeader(lines.front())) {
    const std::optional<QString> typed = ganmaQuestion_
                                             ? ganmaQuestion_(window_.DialogParent(), params.Ganma)
                                             : AskGanmaText(window_.DialogParent(), params.Ganma);
    if (!typed) return false;
    bool ok = false;
    const double ganma = typed->trimmed().toDouble(&ok);
    if (!ok || !(ganma > 0)) {
      reason = U"γ0=" + ToText(typed->trimmed()) + U" は 0 より大きな数ではありません";
      return false;
    }
    StartRead();
    return ReadInvertCsvLines(lines, ganma, params, channels, reason);
  }
  wizard_->FileNameLb().setText(ToQString(dataFileName_));
  wizard_->MaxColumnLb().setText(QStringLiteral("5"));
  window_.OpenModal(*wizard_);
  const std::optional<ImportChoices> choices = ChoicesFromLabels(wizard_->Labels());
  if (!choices) return false;
  StartRead();
  return ReadLapDataFile(ToUtf8(dataFileName_), *choices, params, channels, reason);
}

// The status says the read failed; a reason (not for a cancelled dialog or wizard) is shown too.
void ResultFileActions::ReadFailed(const Text& reason) {
  window_.ShowStatus(kStatusReadFailed);
  if (reason.empty()) return;
  dialogs_.Ask({window_.DialogParent(), QString(),
                ToQString(kStatusReadFailed) + QLatin1Char('\n') + ToQString(reason),
                DialogButtons::Ok, DialogIcon::Exclamation});
}

// Empty lines of the file are left out. The calculator is opened even when the file could not
// be read (its program then stays as it was).
void ResultFileActions::ProgramReadAndRun(const std::optional<Text>& path) {
  // The program that runs in the calculator keeps its text until it has ended.
  if (window_.CalculatorWindow().Busy()) {
    window_.OpenCalculatorWindow();
    return;
  }
  const std::optional<Text> name = path ? path : AskOpen(kOpenProgramTitle, kProgramFilter);
  if (!name) return;
  programFileName_ = *name;
  Text program;
  std::string error;
  if (ReadProgramFile(ToUtf8(programFileName_), program, &error, true)) {
    window_.CalculatorWindow().LoadProgramText(program);
    window_.CalculatorWindow().ProgramNamed(programFileName_);
    NoteRecentFile(RecentKind::Program, ToQString(programFileName_));
  } else {
    ShowFileFailure(dialogs_, window_.DialogParent(), FileFailure::Open, error);
  }
  window_.OpenCalculatorWindow();
}

void ResultFileActions::ProgRamWriteWhichUsed() {
  const std::optional<Text> name = AskSave(kSaveProgramTitle, kProgramFilter, U"Prg");
  if (!name) return;
  programFileName_ = *name;
  std::string error;
  if (!WriteProgramFile(ToUtf8(programFileName_), window_.ProgramText(), &error)) {
    ShowFileFailure(dialogs_, window_.DialogParent(), FileFailure::Write, error);
    return;
  }
  window_.CalculatorWindow().ProgramNamed(programFileName_);
  NoteRecentFile(RecentKind::Program, ToQString(programFileName_));
}

}  // namespace bromwich
