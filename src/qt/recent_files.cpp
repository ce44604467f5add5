/*
 * Keeps lists and single values in QSettings under plain string keys. Each function asks
 * SettingsKept first, so without an organisation name reads come back empty and writes do nothing.
 * Nothing is cached: a list is read, changed and written back as a whole on each call.
 */
#include "qt/recent_files.h"

#include <QCoreApplication>
#include <QSettings>

namespace bromwich {

namespace {

QString ListKey(RecentKind kind) {
  return kind == RecentKind::Program ? QStringLiteral("recent/programs")
                                     : QStringLiteral("recent/data");
}

}  // namespace

bool SettingsKept() { return !QCoreApplication::organizationName().isEmpty(); }

void NoteRecentFile(RecentKind kind, const QString& path) {
  if (!SettingsKept() || path.isEmpty()) return;
  QStringList list = RecentFiles(kind);
  // Removing the path before putting it on top keeps it single: noting C when the list is A, C
  // gives C, A. The comparison is exact, so two spellings of one file take two places.
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > kRecentFileCount) list.removeLast();
  QSettings().setValue(ListKey(kind), list);
}

QStringList RecentFiles(RecentKind kind) {
  if (!SettingsKept()) return {};
  return QSettings().value(ListKey(kind)).toStringList();
}

void ClearRecentFiles() {
  // Removing the group key drops both lists, as their keys begin with "recent/".
  if (SettingsKept()) QSettings().remove(QStringLiteral("recent"));
}

std::optional<QString> KeptText(const QString& key) {
  if (!SettingsKept()) return std::nullopt;
  const QVariant value = QSettings().value(key);
  // An invalid value means the key is absent; a stored empty text is valid and is returned as
  // such.
  if (!value.isValid()) return std::nullopt;
  return value.toString();
}

std::optional<QByteArray> KeptBytes(const QString& key) {
  if (!SettingsKept()) return std::nullopt;
  const QVariant value = QSettings().value(key);
  if (!value.isValid()) return std::nullopt;
  return value.toByteArray();
}

void Keep(const QString& key, const QString& text) {
  if (SettingsKept()) QSettings().setValue(key, text);
}

void Keep(const QString& key, const QByteArray& bytes) {
  if (SettingsKept()) QSettings().setValue(key, bytes);
}

void ForgetKept(const QString& group) {
  if (SettingsKept()) QSettings().remove(group);
}

}  // namespace bromwich
