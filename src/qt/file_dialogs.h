#pragma once
// Open and save dialogs behind one interface, so tests answer them, and the file choice of the
// files core (start directory, directory memories, overwrite question) on top of them.

#include <QString>
#include <QStringList>
#include <optional>

#include "files/file_choice.h"
#include "qt/user_dialogs.h"

class QWidget;

namespace bromwich {

struct FileDialogRequest {
  QWidget* parent = nullptr;
  QString title;
  QString filter;       // description|pattern pairs: "Program(*.Prg)|*.Prg|All(*.*)|*.*"
  int filterIndex = 1;  // the pair selected first, from 1
  QString initialDirectory;
  QString fileName;       // preset in the name box
  QString defaultSuffix;  // added to a name typed without one (save)
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Shows the dialog modally: the chosen full path, or nothing when it was cancelled.
  virtual std::optional<QString> Open(const FileDialogRequest& request) = 0;
  // The save dialog asks nothing about an existing file: the caller's overwrite question does.
  virtual std::optional<QString> Save(const FileDialogRequest& request) = 0;
};

// The real dialogs (QFileDialog).
class QtFileDialogs : public FileDialogs {
 public:
  std::optional<QString> Open(const FileDialogRequest& request) override;
  std::optional<QString> Save(const FileDialogRequest& request) override;
};

// Qt's name filters for a filter of description|pattern pairs: the description as written,
// followed by the patterns when it does not show them itself ("*.*" stands for every file and
// ";" separates patterns).
QStringList NameFilters(const QString& filter);

inline constexpr std::u32string_view kDialogCancelled = U"キャンセルされました";

// The file choice of a window: its dialogs through FileDialogs, the overwrite question
// "同名のファイルが有ります上書きしますか" (OK / Cancel, question icon) through UserDialogs.
class WindowFileChoice : public FileChoiceDialogs {
 public:
  WindowFileChoice(FileDialogs& files, UserDialogs& questions, QWidget* parent = nullptr)
      : files_(files), questions_(questions), parent_(parent) {}

  std::optional<Text> ShowOpen(const FileDialogTexts& texts, const DialogStart& start,
                               Text& error) override;
  std::optional<Text> ShowSave(const FileDialogTexts& texts, const DialogStart& start,
                               Text& error) override;
  bool ConfirmOverwrite() override;

 private:
  FileDialogRequest RequestFor(const FileDialogTexts& texts, const DialogStart& start) const;

  FileDialogs& files_;
  UserDialogs& questions_;
  QWidget* parent_;
};

}  // namespace bromwich
