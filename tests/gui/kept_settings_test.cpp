// What is kept between starts: recent files, folders, parameters and geometry (settings in a
// temporary folder under a test organisation), the way back to the design's start, the
// calculator's caption with the program's name and modified mark, and the question before
// ending with a changed program.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <memory>

#include "calculator/calculator_window.h"
#include "calculator/core/program_file.h"
#include "calculator/program_file_menu.h"
#include "gui/scripted_dialogs.h"
#include "gui/scripted_file_dialogs.h"
#include "gui/wizard_answer.h"
#include "import/import_wizard.h"
#include "qt/qt_text.h"
#include "qt/recent_files.h"
#include "service/event_wait.h"
#include "support/temp_dir.h"
#include "transform/core/transform_document.h"
#include "transform/tolvek_form.h"

namespace bromwich::test {
namespace {

class KeptSettings : public ::testing::Test {
 protected:
  KeptSettings() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.Path().string()));
    QCoreApplication::setOrganizationName(QStringLiteral("BromwichTest"));
    Start();
  }
  ~KeptSettings() override {
    form.reset();
    QCoreApplication::setOrganizationName({});
  }
  // A start of the program: both windows anew (the old ones end without their close).
  void Start() {
    form.reset();
    document = std::make_unique<TransformDocument>();
    form = std::make_unique<TolvekForm>(
        service, *document,
        [this] {
          auto made = std::make_unique<FrmCplCal>(service, nullptr, &dialogs);
          calculator = made.get();
          return made;
        },
        &dialogs);
    form->show();
    form->Files().SetFileDialogs(&files);
    calculator->ProgramFiles().SetFileDialogs(&files);
  }
  QString PathOf(const char* name) const { return ToQString(FromUtf8(dir.File(name))); }
  QAction* Action(const char* name) const {
    return form->findChild<QAction*>(QString::fromLatin1(name));
  }
  QString Caption(const char* label) const {
    return form->findChild<QLabel*>(QString::fromLatin1(label))->text();
  }
  // The recent files as the menu lists them.
  QStringList RecentItems() const {
    auto* menu = form->findChild<QMenu*>(QStringLiteral("MenueRecent"));
    emit menu->aboutToShow();
    QStringList items;
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator() && a->isEnabled() && a->objectName().isEmpty()) items << a->text();
    }
    return items;
  }

  TempDir settings, dir;
  RunService service;
  std::unique_ptr<TransformDocument> document;
  ScriptedDialogs dialogs;
  ScriptedFileDialogs files;
  FrmCplCal* calculator = nullptr;
  std::unique_ptr<TolvekForm> form;
};

TEST_F(KeptSettings, RecentFilesAndFoldersSurviveARestartAndOpenWithoutADialog) {
  ASSERT_TRUE(WriteProgramFile(dir.File("decay.Prg"), U"return 1/(p+1)\r\nend"));
  files.answers = {PathOf("decay.Prg")};
  form->ProgramReadAndRun();
  ASSERT_TRUE(WaitIdle(service));
  form->findChild<QAction*>(QStringLiteral("MenueMathematRun"))->trigger();
  ASSERT_TRUE(WaitIdle(service));
  ASSERT_EQ(Caption("ResultLb"), "OK");
  files.answers = {PathOf("decay.Ldt")};
  form->WriteDataAndResult();
  form->close();

  Start();
  EXPECT_EQ(RecentItems(), (QStringList{PathOf("decay.Prg"), PathOf("decay.Ldt")}));
  // The open dialog starts in the folder used before.
  files.answers = {std::nullopt};
  form->ReadLapData();
  ASSERT_FALSE(files.shown.empty());
  EXPECT_EQ(files.shown.back().request.initialDirectory + QStringLiteral("decay.Ldt"),
            PathOf("decay.Ldt"));
  // A recent data file is read through the wizard without the open dialog.
  const std::size_t dialogsShown = files.shown.size();
  AnswerWizardWhenShown(form->Files().Wizard());
  auto* menu = form->findChild<QMenu*>(QStringLiteral("MenueRecent"));
  for (QAction* a : menu->actions()) {
    if (a->text() == PathOf("decay.Ldt")) a->trigger();
  }
  EXPECT_EQ(files.shown.size(), dialogsShown);
  EXPECT_EQ(Caption("DataSourceLb"), "File");
  EXPECT_EQ(Caption("ResultLb"), "OK");

  form->findChild<QAction*>(QStringLiteral("MenueRecentClear"))->trigger();
  EXPECT_TRUE(RecentItems().isEmpty());
}

// A place kept on a larger screen or at a smaller scale comes back inside this screen.
TEST_F(KeptSettings, AKeptPlaceBeyondTheScreenComesBackInsideIt) {
  form->move(500, 400);
  form->resize(1100, 700);
  form->close();
  Start();
  const QRect area = form->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(form->frameGeometry()))
      << form->frameGeometry().x() << "," << form->frameGeometry().y() << " "
      << form->frameGeometry().width() << "x" << form->frameGeometry().height();
  EXPECT_EQ(form->height(), 700);
}

TEST_F(KeptSettings, ParametersComeBackOnlyAsTypingWouldTakeThemAndTheDesignStartResets) {
  document->SetWordNumber(512);
  document->SetTend(2.5);
  document->SetGanma(4);
  document->SetHaning(false);
  form->resize(760, 700);  // within the 800x800 screen of the tests: a larger one is fitted to it
  form->close();
  Start();
  EXPECT_EQ(Caption("WordNumberLb"), "512");
  EXPECT_EQ(Caption("TendLb"), "2.5");
  EXPECT_EQ(Caption("Ganmalb"), "4");
  EXPECT_FALSE(form->Params().Haning);
  EXPECT_EQ(form->size(), QSize(760, 700));

  Action("MenueDefaults")->trigger();
  EXPECT_EQ(form->Params().WordNumber, 256);
  EXPECT_EQ(form->Params().Tend, 5);
  EXPECT_EQ(form->Params().Ganma, 5);
  EXPECT_TRUE(form->Params().Haning);
  EXPECT_FALSE(KeptText(QStringLiteral("transform/N")));

  // Values that typing would refuse are left at the design's start.
  for (const auto& [key, value] : {std::pair{"transform/N", "300"},
                                   {"transform/T", "-1"},
                                   {"transform/gamma0", "abc"},
                                   {"transform/hanning", "2"}}) {
    Keep(QString::fromLatin1(key), QString::fromLatin1(value));
  }
  Start();
  EXPECT_EQ(form->Params().WordNumber, 256);
  EXPECT_EQ(form->Params().Tend, 5);
  EXPECT_EQ(form->Params().Ganma, 5);
  EXPECT_TRUE(form->Params().Haning);
}

TEST_F(KeptSettings, CaptionNamesTheProgramAndEndingWithAChangedOneAsks) {
  EXPECT_EQ(calculator->windowTitle(), QStringLiteral("Complex Calculator "));
  form->close();  // unchanged: no question
  EXPECT_TRUE(dialogs.requests.empty());
  Start();

  ASSERT_TRUE(WriteProgramFile(dir.File("step.Prg"), U"return exp(-p)/p\r\nend"));
  files.answers = {PathOf("step.Prg")};
  calculator->ProgramFiles().ReadProgram();
  EXPECT_EQ(calculator->windowTitle(), QStringLiteral("Complex Calculator step.Prg"));
  EXPECT_EQ(form->ProgramName(), "step.Prg");
  auto* editor = calculator->findChild<QPlainTextEdit*>(QStringLiteral("ProgramText"));
  editor->appendPlainText(QStringLiteral("' note"));
  EXPECT_EQ(calculator->windowTitle(), QStringLiteral("Complex Calculator step.Prg *"));

  dialogs.answers = {DialogAnswer::No};  // stay
  form->close();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].buttons, DialogButtons::YesNo);
  EXPECT_TRUE(form->isVisible());

  // After a sample is chosen the caption names the sample, not the file.
  calculator->ProgramFiles().LoadLaplaceSample(0);
  EXPECT_FALSE(calculator->windowTitle().contains(QStringLiteral("step.Prg")));
  EXPECT_FALSE(calculator->windowTitle().endsWith(QStringLiteral("*")));
  EXPECT_NE(calculator->windowTitle(), QStringLiteral("Complex Calculator "));
  form->close();
  EXPECT_EQ(dialogs.requests.size(), 1u);
}

}  // namespace
}  // namespace bromwich::test
