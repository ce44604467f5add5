/*
 * Tries out the way from a filter string and a request to a real Qt file dialog, and from a chosen
 * path through the overwrite question to a file name. The Qt dialogs run modally inside Open and
 * Save, so each answer has to be set up with a timer before the call. The overwrite test puts
 * scripted dialogs and questions in their place: answers are queued first, and the recorded
 * requests are checked afterwards.
 */
#include "qt/file_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "gui/scripted_dialogs.h"
#include "gui/scripted_file_dialogs.h"
#include "qt/qt_text.h"
#include "support/temp_dir.h"

namespace bromwich {
namespace {

TEST(FileDialogs, NameFiltersShowTheWrittenDescriptions) {
  // The pattern *.* is handed on as *, which the last description does not show, so (*) is added
  // behind it; the other three already hold their own pattern and stay as written.
  EXPECT_EQ(NameFilters(QStringLiteral(
                "Program(*.Prg)|*.Prg|Data(*.Ldt)|*.Ldt|Text(*.Txt)|*.Txt|All(*.*)|*.*")),
            (QStringList{QStringLiteral("Program(*.Prg)"), QStringLiteral("Data(*.Ldt)"),
                         QStringLiteral("Text(*.Txt)"), QStringLiteral("All(*.*) (*)")}));
  // A closing bar makes no empty second filter.
  EXPECT_EQ(NameFilters(QStringLiteral("Data(*.Ldt)|*.Ldt|")),
            QStringList{QStringLiteral("Data(*.Ldt)")});
  // Patterns split by ; are joined with spaces, as Qt's name filters want them.
  EXPECT_EQ(NameFilters(QStringLiteral("Text|*.Txt;*.Csv")),
            QStringList{QStringLiteral("Text (*.Txt *.Csv)")});
  EXPECT_TRUE(NameFilters(QString()).isEmpty());
}

// Answers the next modal file dialog with `answer` once it is shown; gives up after a few
// seconds, so a test never hangs.
void WhenDialogShows(const std::function<void(QFileDialog&)>& answer) {
  auto* timer = new QTimer(QApplication::instance());
  // On the heap because the count must outlast this function, which returns before the first tick.
  auto ticks = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, ticks, answer] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog != nullptr) answer(*dialog);
    // Without a dialog the 501st tick ends the wait, about 5 s at 10 ms each.
    if (dialog != nullptr || ++*ticks > 500) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
}

TEST(FileDialogs, QtDialogsStartWhereAskedAndReportCancel) {
  test::TempDir dir;
  dir.WriteBytes("a.Prg", "x\r\n");
  const QString folder = ToQString(FromUtf8(dir.Path().string()));
  FileDialogRequest request;
  request.title = QStringLiteral("プログラムファイルを開く");
  request.filter = QStringLiteral("Program(*.Prg)|*.Prg|Data(*.Ldt)|*.Ldt|All(*.*)|*.*");
  // Counts from 1, so 2 is the Data filter.
  request.filterIndex = 2;
  request.initialDirectory = folder;
  request.fileName = QStringLiteral("a.Prg");
  QtFileDialogs dialogs;

  QString title, directory, filterShown;
  QString openButton;
  // Runs inside Open below, so the locals caught by reference are still alive.
  WhenDialogShows([&](QFileDialog& dialog) {
    title = dialog.windowTitle();
    directory = dialog.directory().absolutePath();
    filterShown = dialog.selectedNameFilter();
    // Qt's own texts in Japanese, as the window's are.
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
      if (QPushButton* open = box->button(QDialogButtonBox::Open)) openButton = open->text();
    }
    dialog.selectFile(folder + QStringLiteral("/a.Prg"));
    // accept() is protected in QFileDialog but public in QDialog; being virtual, the call still
    // ends in the file dialog's own.
    static_cast<QDialog&>(dialog).accept();
  });
  const auto opened = dialogs.Open(request);
  EXPECT_TRUE(openButton.startsWith(QStringLiteral("開く"))) << openButton.toStdString();
  EXPECT_EQ(title, QStringLiteral("プログラムファイルを開く"));
  EXPECT_EQ(QDir(directory), QDir(folder));
  EXPECT_EQ(filterShown, QStringLiteral("Data(*.Ldt)"));
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(QDir::cleanPath(*opened), QDir::cleanPath(folder + QStringLiteral("/a.Prg")));

  WhenDialogShows([](QFileDialog& dialog) { dialog.reject(); });
  EXPECT_FALSE(dialogs.Open(request).has_value());

  // Saving over an existing file asks nothing here: the caller's question does.
  request.defaultSuffix = QStringLiteral("Prg");
  bool saveMode = false;
  WhenDialogShows([&](QFileDialog& dialog) {
    // Without DontConfirmOverwrite, Qt would ask about the existing a.Prg in a box of its own
    // during accept(). Nothing is selected here, so the saved path comes from request.fileName.
    saveMode = dialog.acceptMode() == QFileDialog::AcceptSave &&
               dialog.testOption(QFileDialog::DontConfirmOverwrite);
    static_cast<QDialog&>(dialog).accept();
  });
  const auto saved = dialogs.Save(request);
  EXPECT_TRUE(saveMode);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(QDir::cleanPath(*saved), QDir::cleanPath(folder + QStringLiteral("/a.Prg")));
}

TEST(FileDialogs, WindowFileChoiceAsksTheOverwriteQuestion) {
  test::TempDir dir;
  dir.WriteBytes("old.Ldt", "keep");
  const QString existing = ToQString(FromUtf8(dir.File("old.Ldt")));
  test::ScriptedFileDialogs files;
  test::ScriptedDialogs questions;
  WindowFileChoice choice(files, questions);
  DialogDirectories dirs(U"/app/");
  const FileDialogTexts texts{U"データファイルを保存", U"Data(*.Ldt)|*.Ldt|", 1, U"Ldt"};

  // The same existing file is chosen twice: the first overwrite is refused, the second agreed to.
  files.answers = {existing, existing};
  questions.answers = {DialogAnswer::Cancel, DialogAnswer::Ok};
  Text message;
  EXPECT_FALSE(AskSaveFileName(dirs, choice, texts, U"", true, &message));
  EXPECT_EQ(message, kFileExistsMessage);
  ASSERT_EQ(questions.requests.size(), 1u);
  EXPECT_EQ(questions.requests[0].text, QStringLiteral("同名のファイルが有ります上書きしますか"));
  EXPECT_EQ(questions.requests[0].buttons, DialogButtons::OkCancel);
  EXPECT_EQ(questions.requests[0].icon, DialogIcon::Question);
  EXPECT_EQ(AskSaveFileName(dirs, choice, texts, U"", true), ToText(existing));
  EXPECT_EQ(dir.ReadBytes("old.Ldt"), "keep");

  ASSERT_EQ(files.shown.size(), 2u);
  const FileDialogRequest& first = files.shown[0].request;
  EXPECT_TRUE(files.shown[0].save);
  EXPECT_EQ(first.title, QStringLiteral("データファイルを保存"));
  EXPECT_EQ(first.filter, QStringLiteral("Data(*.Ldt)|*.Ldt|"));
  EXPECT_EQ(first.initialDirectory, QStringLiteral("/app/"));
  EXPECT_EQ(first.defaultSuffix, QStringLiteral("Ldt"));
  // The refused file lay in the temporary folder, yet the next dialog starts in /app/ again.
  EXPECT_EQ(files.shown[1].request.initialDirectory, QStringLiteral("/app/"));

  // Cancel in the dialog is no file, with the reason as the message.
  EXPECT_FALSE(AskOpenFileName(dirs, choice, texts, U"", &message));
  // Both scripted paths are used up by now, and the new message replaces the one left by the
  // refused overwrite.
  EXPECT_EQ(message, kDialogCancelled);
}

}  // namespace
}  // namespace bromwich
