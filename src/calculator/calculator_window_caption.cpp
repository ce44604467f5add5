// FrmCplCal: the caption names the program's file or sample and marks a changed text.
#include "calculator/calculator_window.h"
#include "calculator/program_file_menu.h"
#include "qt/qt_text.h"
#include "qt/recent_files.h"

namespace bromwich {

namespace {

constexpr std::u32string_view kDesignCaption = U"Complex Calculator ";
const QString kOpenFolder = QStringLiteral("folders/programOpen");
const QString kSaveFolder = QStringLiteral("folders/programSave");

}  // namespace

void FrmCplCal::ProgramNamed(const Text& path) {
  identity_.Named(path, ProgramText());
  NoteRecentFile(RecentKind::Program, ToQString(path));
  const DialogDirectories& folders = programFiles_->Directories();
  Keep(kOpenFolder, ToQString(folders.LastOpenDir()));
  Keep(kSaveFolder, ToQString(folders.LastSaveDir()));
  ShowProgramCaption();
}

// At start the program loaded with the window counts as unchanged; the folders are those kept.
void FrmCplCal::StartProgramIdentity() {
  identity_ = ProgramIdentity(ProgramText());
  ShowProgramCaption();
  const auto folder = [](const QString& key) { return ToText(KeptText(key).value_or(QString())); };
  programFiles_->Directories().Restore(folder(kOpenFolder), folder(kSaveFolder));
}

void FrmCplCal::ProgramChosen(const Text& sampleCaption) {
  identity_.Named(sampleCaption, ProgramText(), false);
  ShowProgramCaption();
}

bool FrmCplCal::ProgramChanged() const { return identity_.Changed(ProgramText()); }

Text FrmCplCal::ProgramName() const { return identity_.ShortName(); }

void FrmCplCal::ShowProgramCaption() {
  setWindowTitle(ToQString(identity_.Caption(kDesignCaption, ProgramText())));
}

}  // namespace bromwich
