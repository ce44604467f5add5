/*
 * Drives the wizard for reading a data file through its child widgets, found by object name, and
 * through the labels that carry values in and out. The caller sets the file name and the column
 * count, then shows the wizard, which lists the file's lines and offers rows, columns and a
 * delimiter. Ok or Cancel hides it, and the labels then hold the result and the choices. One
 * wizard lives through a whole test, so a second Open shows what it keeps from the round before.
 */
#include "import/import_wizard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "gui/scripted_dialogs.h"
#include "gui/tab_chain.h"
#include "qt/qt_text.h"
#include "support/temp_dir.h"

namespace bromwich {
namespace {

// Each line starts with its own number, so a test can tell which line a list shows: Lines(2) is
// "1,0.5,0.25" and "2,0.5,0.25", both ended by CR LF.
std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + ",0.5,0.25\r\n";
  return text;
}

// The wizard keeps a pointer to `dialogs`, so it is declared after it and destroyed before it.
class ImportWizardTest : public ::testing::Test {
 protected:
  ImportWizardTest() : wizard(nullptr, &dialogs) {}

  // Shows the wizard on `name` as the main window does (five columns offered).
  void Open(const char* name) {
    // Both labels are filled before show(). When show() returns, the wizard is either visible with
    // its lists filled or already hidden again because the file gave no lines.
    wizard.FileNameLb().setText(ToQString(FromUtf8(dir.File(name))));
    wizard.MaxColumnLb().setText(QStringLiteral("5"));
    wizard.show();
  }
  template <typename T>
  T* Find(const char* name) {
    T* found = wizard.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void Key(QWidget* to, int key, const QString& text = {}) {
    // The press goes straight to the widget, whether or not it has the focus. If the widget
    // ignores it, Qt passes it on to the parents, so Enter can still reach the dialog.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
  }

  test::TempDir dir;
  test::ScriptedDialogs dialogs;
  ReadFileWisard wizard;
};

TEST_F(ImportWizardTest, StartsWithItsCaptionsAndReturnsTheDefaultsOfAWrittenFile) {
  EXPECT_EQ(wizard.FileNameLb().text(), QStringLiteral("\"\""));
  EXPECT_EQ(wizard.MaxColumnLb().text(), QStringLiteral("1"));
  EXPECT_EQ(wizard.DelmLb().text(), QStringLiteral(","));
  EXPECT_EQ(wizard.ResultLb().text(), QStringLiteral("0"));
  // isHidden() rather than !isVisible(): the wizard itself is not shown yet, so no child is
  // visible, and only isHidden() tells which were hidden on purpose.
  EXPECT_TRUE(Find<QWidget>("Controls")->isHidden());
  EXPECT_TRUE(Find<QWidget>("ChnoList")->isHidden());
  EXPECT_EQ(Find<QLabel>("SpecialLabel")->text(), QStringLiteral("Nwrd,Te,γのある行"));
  EXPECT_EQ(Find<QLabel>("Delimlabel")->toolTip(), QStringLiteral("データ数値の区切り文字"));
  auto* box = Find<QComboBox>("DelimiterList");
  ASSERT_EQ(box->count(), 4);
  EXPECT_EQ(box->itemText(0), QStringLiteral(" "));
  EXPECT_EQ(box->itemText(3), QStringLiteral("="));

  dir.WriteBytes("a.Ldt", Lines(8));
  Open("a.Ldt");
  ASSERT_TRUE(wizard.isVisible());
  EXPECT_EQ(box->currentText(), QStringLiteral(","));
  EXPECT_FALSE(Find<QPushButton>("ButtonOk")->isDefault());
  auto* topColumn = Find<QListWidget>("TopColumn");
  ASSERT_EQ(topColumn->count(), 5);
  // The number lists count down: with 5 columns item 0 is 5 and item 4 is 1.
  EXPECT_EQ(topColumn->item(0)->text(), QStringLiteral("5"));
  EXPECT_EQ(topColumn->currentItem()->text(), QStringLiteral("1"));
  EXPECT_EQ(Find<QListWidget>("SpecialRow")->currentItem()->text(), QStringLiteral("2"));
  EXPECT_EQ(Find<QListWidget>("TopRow")->currentItem()->text(), QStringLiteral("4"));
  Find<QPushButton>("ButtonOk")->click();
  EXPECT_FALSE(wizard.isVisible());
  EXPECT_EQ(wizard.ResultLb().text(), QStringLiteral("1"));
  EXPECT_EQ(wizard.SpecialLb().text(), QStringLiteral("2"));
  EXPECT_EQ(wizard.TopRowLb().text(), QStringLiteral("4"));
  EXPECT_EQ(wizard.TopColumnLb().text(), QStringLiteral("1"));
  EXPECT_EQ(wizard.DelmLb().text(), QStringLiteral(","));
  // Closing empties the sample lines; the choices live on in the labels.
  EXPECT_EQ(Find<QListWidget>("SampleList")->count(), 0);
}

TEST_F(ImportWizardTest, ShowsAtMost200LinesAndOffersThoseRows) {
  dir.WriteBytes("long.txt", Lines(250));
  Open("long.txt");
  auto* sample = Find<QListWidget>("SampleList");
  // The 50 lines beyond 200 are left out, and the row lists below offer only rows that are shown.
  ASSERT_EQ(sample->count(), 200);
  EXPECT_EQ(sample->item(0)->text(), QStringLiteral("001|1,0.5,0.25"));
  EXPECT_EQ(sample->item(199)->text(), QStringLiteral("200|200,0.5,0.25"));
  auto* topRow = Find<QListWidget>("TopRow");
  ASSERT_EQ(topRow->count(), 200);
  EXPECT_EQ(topRow->item(0)->text(), QStringLiteral("200"));
  EXPECT_EQ(topRow->item(199)->text(), QStringLiteral("1"));
  EXPECT_EQ(Find<QListWidget>("SpecialRow")->count(), 200);
}

TEST_F(ImportWizardTest, RemembersChoicesAndFallsBackToRowOne) {
  dir.WriteBytes("a.txt", Lines(20));
  dir.WriteBytes("short.txt", Lines(5));
  Open("a.txt");
  auto* topRow = Find<QListWidget>("TopRow");
  // The list counts down from 20, so row 7 is item 20 − 7 = 13.
  topRow->setCurrentRow(topRow->count() - 7);  // the user picks row 7
  EXPECT_EQ(wizard.TopRowLb().text(), QStringLiteral("7"));
  Find<QPushButton>("ButtonOk")->click();
  Open("a.txt");
  EXPECT_EQ(topRow->currentItem()->text(), QStringLiteral("7"));
  Find<QPushButton>("ButtonOk")->click();
  Open("short.txt");
  // Five lines have no row 7. The choice goes to row 1, not to the starting default 4, and the
  // label loses the 7 as well.
  EXPECT_EQ(topRow->currentItem()->text(), QStringLiteral("1"));
  EXPECT_EQ(wizard.TopRowLb().text(), QStringLiteral("1"));
  // Cancel after an earlier Ok reports cancelled, and the choices stay.
  Find<QPushButton>("ButtonCalcel")->click();
  EXPECT_FALSE(wizard.isVisible());
  EXPECT_EQ(wizard.ResultLb().text(), QStringLiteral("0"));
  EXPECT_EQ(wizard.SpecialLb().text(), QStringLiteral("2"));
}

TEST_F(ImportWizardTest, ATypedDelimiterIsTakenOverOnlyOnEnterWithoutClosing) {
  dir.WriteBytes("a.txt", Lines(6));
  Open("a.txt");
  auto* box = Find<QComboBox>("DelimiterList");
  QLineEdit* edit = box->lineEdit();
  // Selected so that the typed ; replaces the comma instead of joining it.
  edit->selectAll();
  Key(edit, Qt::Key_Semicolon, QStringLiteral(";"));
  EXPECT_EQ(box->currentText(), QStringLiteral(";"));
  EXPECT_EQ(wizard.DelmLb().text(), QStringLiteral(","));  // not without Enter
  // Enter belongs to the box here: it takes over the delimiter and must not go on to press Ok, so
  // the result stays 0.
  Key(edit, Qt::Key_Return);
  EXPECT_TRUE(wizard.isVisible());
  EXPECT_EQ(wizard.DelmLb().text(), QStringLiteral(";"));
  EXPECT_EQ(wizard.ResultLb().text(), QStringLiteral("0"));
  EXPECT_EQ(box->count(), 4);  // a typed delimiter is not added to the list
  // Focus events are sent by hand, so the change of the default button does not depend on which
  // widget the platform gives the focus.
  QFocusEvent out(QEvent::FocusOut);
  QApplication::sendEvent(box, &out);
  EXPECT_TRUE(Find<QPushButton>("ButtonOk")->isDefault());  // away from the box Enter is Ok
  QFocusEvent in(QEvent::FocusIn);
  QApplication::sendEvent(box, &in);
  EXPECT_FALSE(Find<QPushButton>("ButtonOk")->isDefault());
  box->setCurrentIndex(3);
  // Qt emits activated() only for a choice by the user, not for setCurrentIndex(), so the test
  // emits it itself.
  emit box->activated(3);
  EXPECT_EQ(wizard.DelmLb().text(), QStringLiteral("="));
  Find<QPushButton>("ButtonOk")->click();
  EXPECT_EQ(wizard.ResultLb().text(), QStringLiteral("1"));
  EXPECT_EQ(wizard.DelmLb().text(), QStringLiteral("="));
}

// From the keyboard: Tab reaches Ok, and Enter on it closes the wizard as its click does.
TEST_F(ImportWizardTest, EnterOnAFocusedOkClosesTheWizard) {
  dir.WriteBytes("a.txt", Lines(6));
  Open("a.txt");
  auto* ok = Find<QPushButton>("ButtonOk");
  EXPECT_TRUE(ok->focusPolicy() & Qt::TabFocus);
  Key(ok, Qt::Key_Return);
  EXPECT_FALSE(wizard.isVisible());
  EXPECT_EQ(wizard.ResultLb().text(), QStringLiteral("1"));
}

// Tab walks every control in reading order: the file's lines, the row and column lists, the
// delimiter, Ok, Cancel.
TEST_F(ImportWizardTest, TabWalksEveryControlInReadingOrder) {
  dir.WriteBytes("a.txt", Lines(6));
  Open("a.txt");
  QStringList expected;
  for (const char* name : {"SampleList", "SpecialRow", "TopRow", "TopColumn", "ChnoList",
                           "DelimiterList", "ButtonOk", "ButtonCalcel"}) {
    // isVisibleTo() leaves out controls that are hidden within the wizard, such as a hidden
    // ChnoList, which Tab skips.
    if (Find<QWidget>(name)->isVisibleTo(&wizard)) expected << QString::fromLatin1(name);
  }
  const QStringList chain = test::TabNames(test::TabChain(&wizard, Find<QWidget>("SampleList")));
  QStringList stops = test::TabNames(test::TabStops(&wizard));
  EXPECT_EQ(chain, expected);
  // The chain was compared in order above; the stops are compared only as a set, so both lists are
  // sorted, and only after the ordered check.
  stops.sort();
  expected.sort();
  EXPECT_EQ(stops, expected);
}

TEST_F(ImportWizardTest, AFileThatCannotBeOpenedOrIsEmptyHidesTheWizardAsCancel) {
  Open("missing.txt");
  EXPECT_FALSE(wizard.isVisible());
  EXPECT_EQ(wizard.ResultLb().text(), QStringLiteral("0"));
  // A file that cannot be opened is reported once, with its name in the text.
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(dialogs.requests[0].text.contains(QStringLiteral("missing.txt")));
  dir.WriteBytes("empty.txt", "");
  Open("empty.txt");
  EXPECT_FALSE(wizard.isVisible());
  EXPECT_EQ(wizard.ResultLb().text(), QStringLiteral("0"));
  EXPECT_EQ(dialogs.requests.size(), 1u);       // no message for an empty file
  // The labels still name the empty file, so the wizard hides itself while exec() shows it;
  // otherwise the modal loop would wait for a click that never comes.
  EXPECT_EQ(wizard.exec(), QDialog::Rejected);  // a modal show returns at once
}

}  // namespace
}  // namespace bromwich
