/*
 * Adds the program file items and the sample menu to the window's menus and carries program text
 * between files, built-in samples and the editor. Reading and writing let SetFileNameCAL choose a
 * name and keep it in programFileName_, which the overwrite item uses without asking; directories_
 * is shared by both dialogs. Whatever replaces the editor's text first asks EditorTakesText, while
 * writing only takes the text from the window. The window is told the new name or caption after
 * the text has been loaded or saved.
 */
#include "calculator/program_file_menu.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <string>

#include "calculator/calculator_window.h"
#include "calculator/core/program_file.h"
#include "calculator/core/program_file_dialog.h"
#include "calculator/core/sample_programs.h"
#include "qt/file_messages.h"
#include "qt/qt_text.h"

namespace bromwich {

namespace {

// Hands the action back so that it can be named in the expression that creates it.
QAction* NamedAction(QAction* action, const QString& name) {
  action->setObjectName(name);
  return action;
}

}  // namespace

// The window is the QObject parent and so deletes this object. questions is kept as a function and
// called at each use, so dialogs replaced later take effect.
ProgramFileMenu::ProgramFileMenu(FrmCplCal& window, QMenu& fileMenu, QMenuBar& menuBar,
                                 std::function<UserDialogs&()> questions)
    : QObject(&window), window_(window), questions_(std::move(questions)) {
  CreateFileItems(fileMenu);
  CreateSampleMenu(menuBar);
}

ProgramFileMenu::~ProgramFileMenu() = default;

void ProgramFileMenu::SetFileDialogs(FileDialogs* files) {
  // The pointer is only borrowed: the caller's dialogs must outlive their use here, and null
  // returns to the member qtFiles_.
  files_ = files != nullptr ? files : &qtFiles_;
}

void ProgramFileMenu::CreateFileItems(QMenu& fileMenu) {
  // The old first item is noted before anything is inserted. Each new item goes directly before
  // it, so they stand in the order of the calls below. In an empty menu it is null, Qt then
  // appends, and no separator is needed.
  QAction* first = fileMenu.actions().isEmpty() ? nullptr : fileMenu.actions().front();
  const auto item = [&](const char* name, const QString& caption) {
    auto* action = NamedAction(new QAction(caption, &fileMenu), QString::fromLatin1(name));
    fileMenu.insertAction(first, action);
    return action;
  };
  QAction* read = item("MenueReadProgram", QStringLiteral("プログラム読込み"));
  QAction* write = item("MenueWriteProgram", QStringLiteral("プログラム書出し"));
  // Six ideographic spaces and one blank before the word, so it stands under "書出し".
  QAction* over = item("MenueWriteOverProgram", QStringLiteral("　　　　　　 上書き"));
  if (first != nullptr) fileMenu.insertSeparator(first);
  connect(read, &QAction::triggered, this, [this] { ReadProgram(); });
  connect(write, &QAction::triggered, this, [this] { WriteProgram(); });
  connect(over, &QAction::triggered, this, [this] { WriteOverProgram(); });
}

void ProgramFileMenu::CreateSampleMenu(QMenuBar& menuBar) {
  menueSamples_ = menuBar.addMenu(QStringLiteral("プログラム例"));
  menueSamples_->setObjectName(QStringLiteral("MenueSamples"));
  // The headings do nothing when clicked.
  NamedAction(menueSamples_->addAction(QStringLiteral("--逆変換用関数プログラム例--")),
              QStringLiteral("MenuesSample0"));
  // The table holds the Laplace samples first and the others after them, while the object names of
  // each group count from 0: MenueSample(0) belongs to entry kLaplaceSampleCount.
  const std::vector<BuiltInSample>& samples = BuiltInSamples();
  for (int i = 0; i < kLaplaceSampleCount; ++i) {
    QAction* action = NamedAction(
        menueSamples_->addAction(ToQString(samples[static_cast<std::size_t>(i)].caption)),
        QStringLiteral("MenueLapSample(%1)").arg(i));
    // i is captured by value, as the loop variable is gone when the item is clicked.
    connect(action, &QAction::triggered, this, [this, i] { LoadLaplaceSample(i); });
  }
  NamedAction(menueSamples_->addSeparator(), QStringLiteral("Dummy999"));
  NamedAction(menueSamples_->addAction(QStringLiteral("--以下はその他プログラム例--")),
              QStringLiteral("MenuesSample1"));
  for (int i = 0; i < kOtherSampleCount; ++i) {
    const auto& sample = samples[static_cast<std::size_t>(kLaplaceSampleCount + i)];
    QAction* action = NamedAction(menueSamples_->addAction(ToQString(sample.caption)),
                                  QStringLiteral("MenueSample(%1)").arg(i));
    connect(action, &QAction::triggered, this, [this, i] { LoadSample(i); });
  }
}

// While a program runs the editor keeps its text.
bool ProgramFileMenu::EditorTakesText() const {
  // The editor is looked up by its object name, so renaming the widget would make this false and
  // block reading and samples alike.
  const auto* editor = window_.findChild<QPlainTextEdit*>(QStringLiteral("ProgramText"));
  return editor != nullptr && !editor->isReadOnly();
}

// A sample replaces the program: the result of the one before goes with it.
void ProgramFileMenu::LoadIntoEditor(const Text& program) {
  window_.LoadProgramText(program);
  window_.SelectProgramMode();
  if (auto* kai = window_.findChild<QLabel*>(QStringLiteral("kai"))) kai->clear();
}

void ProgramFileMenu::ReadProgram() {
  // Asked before the dialog opens, so the user does not choose a file in vain.
  if (!EditorTakesText()) return;
  // The dialog works on a copy: if it is cancelled, programFileName_ keeps the earlier name.
  Text name = programFileName_;
  WindowFileChoice choice(*files_, questions_(), &window_);
  if (!SetFileNameCAL(directories_, choice, name, kProgramFileRead)) return;
  programFileName_ = name;
  Text program;
  // A file that cannot be read leaves the editor as it was.
  if (!bromwich::ReadProgramFile(ToUtf8(programFileName_), program)) return;
  window_.LoadProgramText(program);
  // Reached only after a successful read, so the window does not name a program that was not
  // loaded.
  window_.ProgramNamed(programFileName_);
  if (auto* editor = window_.findChild<QPlainTextEdit*>(QStringLiteral("ProgramText"))) {
    editor->setFocus();
  }
}

void ProgramFileMenu::WriteProgram() {
  // There is no check of the editor here, as saving does not change its text and can go on while
  // it is read-only. The name is a copy for the same reason as in ReadProgram.
  Text name = programFileName_;
  WindowFileChoice choice(*files_, questions_(), &window_);
  if (!SetFileNameCAL(directories_, choice, name, kProgramFileWrite)) return;
  programFileName_ = name;
  WriteTo(programFileName_);
}

// Before any file was chosen the empty name is no file: nothing happens.
void ProgramFileMenu::WriteOverProgram() {
  if (!programFileName_.empty()) WriteTo(programFileName_);
}

// A failed write keeps the old file (the save is atomic) and says why: the user must not believe
// the program saved.
void ProgramFileMenu::WriteTo(const Text& path) {
  std::string error;
  // The window learns the name only when the write succeeded; otherwise the reason left in error
  // goes to the failure message.
  if (bromwich::WriteProgramFile(ToUtf8(path), window_.ProgramText(), &error)) {
    window_.ProgramNamed(path);
    return;
  }
  ShowFileFailure(questions_(), &window_, FileFailure::Write, error);
}

void ProgramFileMenu::LoadLaplaceSample(int index) {
  // A refused click leaves text, mode, result and the window's program caption unchanged.
  if (!EditorTakesText()) return;
  LoadIntoEditor(SampleInvText(index));
  // Laplace samples come first in the table, so the index serves for text and caption alike.
  window_.ProgramChosen(BuiltInSamples()[static_cast<std::size_t>(index)].caption);
}

void ProgramFileMenu::LoadSample(int index) {
  if (!EditorTakesText()) return;
  LoadIntoEditor(SampleText(index));
  // SampleText counts within its own group, but the caption table needs the offset: index 2 is
  // entry kLaplaceSampleCount + 2. Without it the caption would be that of another sample.
  window_.ProgramChosen(
      BuiltInSamples()[static_cast<std::size_t>(kLaplaceSampleCount + index)].caption);
}

}  // namespace bromwich
