#pragma once
// The calculator window's program files and samples: the items "プログラム読込み",
// "プログラム書出し" and "上書き" of its menu "ファイル" with the file name and directory memories
// they share, and the menu "プログラム例" with its headings and the eleven samples.

#include <QObject>
#include <functional>
#include <memory>

#include "files/dialog_directories.h"
#include "language/text/text.h"
#include "qt/file_dialogs.h"
#include "qt/user_dialogs.h"

class QAction;
class QMenu;
class QMenuBar;

namespace bromwich {

class FrmCplCal;

class ProgramFileMenu : public QObject {
  Q_OBJECT

 public:
  // Puts the three file items at the top of fileMenu and the menu "プログラム例" on menuBar.
  // questions answers the overwrite question (the window's dialogs, which tests may replace).
  ProgramFileMenu(FrmCplCal& window, QMenu& fileMenu, QMenuBar& menuBar,
                  std::function<UserDialogs&()> questions);
  ~ProgramFileMenu() override;

  // The open and save dialogs (null: the real ones).
  void SetFileDialogs(FileDialogs* files);

  // "プログラム読込み": SetFileNameCAL mode 3, then the file into the editor.
  void ReadProgram();
  // "プログラム書出し": SetFileNameCAL mode 4, then the editor text into the file.
  void WriteProgram();
  // "上書き": the editor text into ProgramFileName, without a dialog.
  void WriteOverProgram();
  // A click on MenueLapSample(i) or MenueSample(i): the sample into the editor, program mode.
  void LoadLaplaceSample(int index);
  void LoadSample(int index);

  const Text& ProgramFileName() const { return programFileName_; }
  DialogDirectories& Directories() { return directories_; }
  // "プログラム例", which "プログラムコードメニュー表示" shows and hides.
  QMenu& MenueSamples() const { return *menueSamples_; }

 private:
  void CreateFileItems(QMenu& fileMenu);
  void CreateSampleMenu(QMenuBar& menuBar);
  bool EditorTakesText() const;
  void LoadIntoEditor(const Text& program);
  void WriteTo(const Text& path);

  FrmCplCal& window_;
  std::function<UserDialogs&()> questions_;
  QtFileDialogs qtFiles_;
  FileDialogs* files_ = &qtFiles_;
  DialogDirectories directories_;
  Text programFileName_;
  QMenu* menueSamples_ = nullptr;
};

}  // namespace bromwich
