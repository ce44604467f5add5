#pragma once
// What the program keeps between starts, with QSettings: the recent program and data/result
// files, the last folders of the file dialogs and the transform window's parameters. Kept only
// when the application has an organisation name (the program sets one; tests name their own and
// point QSettings at a temporary folder), so that nothing else writes the user's settings.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace bromwich {

inline constexpr int kRecentFileCount = 8;

enum class RecentKind { Program, Data };

bool SettingsKept();

// The path goes to the top of its list (once; the list holds kRecentFileCount).
void NoteRecentFile(RecentKind kind, const QString& path);
QStringList RecentFiles(RecentKind kind);
void ClearRecentFiles();

// A value kept under `key` ("transform/N", "folders/transformOpen", …), or none.
std::optional<QString> KeptText(const QString& key);
std::optional<QByteArray> KeptBytes(const QString& key);
void Keep(const QString& key, const QString& text);
void Keep(const QString& key, const QByteArray& bytes);
// Forgets every key under `group` ("transform", "folders").
void ForgetKept(const QString& group);

}  // namespace bromwich
