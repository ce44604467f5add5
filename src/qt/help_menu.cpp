/*
 * Builds the help menu from one table of pages and shows a page's Markdown, read from the
 * program's resources, in a window of its own. AddHelpMenu makes one action per table row, and
 * each action calls ShowHelpPage with the row's name, which looks the row up again. A new row
 * therefore gets both its menu item and its window without further code.
 */
#include "qt/help_menu.h"

#include <QDialog>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace bromwich {

namespace {

// name is the key ShowHelpPage compares and also the tail of the action's object name, as in
// "Help_files", so it must be unique and Latin-1; caption is read as UTF-8.
struct HelpPage {
  const char* name;
  const char* caption;
  const char* resource;
};

constexpr HelpPage kPages[] = {
    {"language", "計算言語", ":/docs/language.md"},
    {"files", "ファイル形式", ":/docs/files.md"},
    {"accuracy", "精度について", ":/docs/accuracy.md"},
    {"sweeps", "パラメータ掃引", ":/docs/sweeps.md"},
};

void ShowAbout(QWidget* parent) {
  QMessageBox::about(parent, QStringLiteral("バージョン情報"),
                     QStringLiteral("Bromwich %1\n数値逆ラプラス変換と複素数電卓\n\n"
                                    "Qt %2（GNU LGPL v3 の下で使用）")
                         .arg(QStringLiteral(BROMWICH_VERSION), QString::fromLatin1(qVersion())));
}

}  // namespace

QWidget* ShowHelpPage(QWidget* parent, const char* name) {
  for (const HelpPage& page : kPages) {
    if (qstrcmp(page.name, name) != 0) continue;
    QFile file(QString::fromLatin1(page.resource));
    // The page is opened before the dialog is created, so a missing resource returns null and
    // leaves no empty window behind.
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    auto* dialog = new QDialog(parent, Qt::Window);
    dialog->setObjectName(QStringLiteral("HelpWindow"));
    // The dialog deletes itself when closed, so the returned pointer must not be used after that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("ヘルプ：") + QString::fromUtf8(page.caption));
    auto* browser = new QTextBrowser(dialog);
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    browser->setMarkdown(QString::fromUtf8(file.readAll()));
    (new QVBoxLayout(dialog))->addWidget(browser);
    dialog->resize(760, 640);
    dialog->show();
    return dialog;
  }
  return nullptr;
}

void AddHelpMenu(QMainWindow& window) {
  QMenu* help = window.menuBar()->addMenu(QStringLiteral("ヘルプ"));
  help->setObjectName(QStringLiteral("HelpMenu"));
  for (const HelpPage& page : kPages) {
    QAction* item = help->addAction(QString::fromUtf8(page.caption));
    item->setObjectName(QStringLiteral("Help_%1").arg(QString::fromLatin1(page.name)));
    // The lambda keeps a copy of the pointer, which refers to a string literal and so stays valid
    // long after this loop.
    const char* name = page.name;
    QObject::connect(item, &QAction::triggered, &window,
                     [&window, name] { ShowHelpPage(&window, name); });
  }
  help->addSeparator();
  QAction* about = help->addAction(QStringLiteral("バージョン情報"));
  about->setObjectName(QStringLiteral("Help_about"));
  QObject::connect(about, &QAction::triggered, &window, [&window] { ShowAbout(&window); });
}

}  // namespace bromwich
