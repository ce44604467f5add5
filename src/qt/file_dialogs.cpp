/*
 * Puts a window's file choice on top of QFileDialog. WindowFileChoice turns its texts and start
 * into a request, and Open or Save sets the dialog's mode, lets Prepare fill in filters and preset
 * name, and has Run show it. The answer comes back as an optional path, which ToTextPath converts
 * to Text, or to the cancelled message when there is none.
 */
#include "qt/file_dialogs.h"

#include <QFileDialog>

#include "qt/qt_text.h"

namespace bromwich {

namespace {

// filterIndex counts from 1 among the filters NameFilters returns, so an empty pair skipped there
// shifts the later ones. An index outside that list selects nothing and leaves the dialog's own
// choice.
void Prepare(QFileDialog& dialog, const FileDialogRequest& request) {
  const QStringList filters = NameFilters(request.filter);
  dialog.setNameFilters(filters);
  if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[request.filterIndex - 1]);
  }
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
}

std::optional<QString> Run(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  // An accepted dialog without a usable name counts as cancelled, so callers have a single empty
  // case to handle.
  if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
  return chosen.front();
}

// error is written only when there is no path; a chosen path leaves it as it was.
std::optional<Text> ToTextPath(const std::optional<QString>& path, Text& error) {
  if (!path) {
    error = Text(kDialogCancelled);
    return std::nullopt;
  }
  return ToText(*path);
}

}  // namespace

std::optional<QString> QtFileDialogs::Open(const FileDialogRequest& request) {
  QFileDialog dialog(request.parent, request.title, request.initialDirectory);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  Prepare(dialog, request);
  return Run(dialog);
}

std::optional<QString> QtFileDialogs::Save(const FileDialogRequest& request) {
  QFileDialog dialog(request.parent, request.title, request.initialDirectory);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setDefaultSuffix(request.defaultSuffix);
  Prepare(dialog, request);
  return Run(dialog);
}

// For "Program(*.Prg)|*.Prg|All(*.*)|*.*" the first pair stays "Program(*.Prg)", since the
// description already ends in its pattern. The second becomes "All(*.*) (*)", because its pattern
// was rewritten and differs from the written one.
QStringList NameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  // A last description without a pattern is dropped: "A|*.a|B" splits into three parts, and only
  // the pair at 0 is read.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    const QString& written = parts[i + 1];
    if (description.isEmpty() && written.isEmpty()) continue;
    QStringList patterns = written.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
    }
    const QString shown = patterns.join(QLatin1Char(' '));
    const bool showsItself =
        shown == written && description.endsWith(QLatin1Char('(') + written + QLatin1Char(')'));
    filters << (showsItself ? description
                            : description + QStringLiteral(" (") + shown + QLatin1Char(')'));
  }
  return filters;
}

FileDialogRequest WindowFileChoice::RequestFor(const FileDialogTexts& texts,
                                               const DialogStart& start) const {
  FileDialogRequest request;
  request.parent = parent_;
  request.title = ToQString(texts.title);
  request.filter = ToQString(texts.filter);
  request.filterIndex = texts.filterIndex;
  request.initialDirectory = ToQString(start.directory);
  request.fileName = ToQString(start.fileName);
  request.defaultSuffix = ToQString(texts.defaultSuffix);
  return request;
}

std::optional<Text> WindowFileChoice::ShowOpen(const FileDialogTexts& texts,
                                               const DialogStart& start, Text& error) {
  return ToTextPath(files_.Open(RequestFor(texts, start)), error);
}

std::optional<Text> WindowFileChoice::ShowSave(const FileDialogTexts& texts,
                                               const DialogStart& start, Text& error) {
  return ToTextPath(files_.Save(RequestFor(texts, start)), error);
}

bool WindowFileChoice::ConfirmOverwrite() {
  DialogRequest request;
  request.parent = parent_;
  request.text = ToQString(kOverwriteQuestion);
  request.buttons = DialogButtons::OkCancel;
  request.icon = DialogIcon::Question;
  return questions_.Ask(request) == DialogAnswer::Ok;
}

}  // namespace bromwich
