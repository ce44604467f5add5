/*
 * Drives the calculator's program menus by triggering their actions and compares what reaches the
 * editor, the disk and the dialogs. File dialogs are answered from a queue in the fixture, so a
 * test fills `files.answers` before the action that asks and reads `files.shown` afterwards; the
 * files live in a temporary directory. The tests also follow the file name that a read or write
 * leaves behind, since overwriting uses it without a dialog, and the two forms of the text: LF in
 * the editor, CRLF in the window's text and on disk.
 */
#include "calculator/program_file_menu.h"

#include <gtest/gtest.h>

#include <QMenu>

#include "calculator/core/sample_programs.h"
#include "calculator/program_text_lines.h"
#include "gui/calculator_fixture.h"
#include "gui/scripted_file_dialogs.h"
#include "support/temp_dir.h"

namespace bromwich {
namespace {

class ProgramFileMenuTest : public test::CalculatorTest {
 protected:
  // The base has built `window` by now and `files` exists, so the menu gets a live object before
  // the first action.
  ProgramFileMenuTest() { window.ProgramFiles().SetFileDialogs(&files); }

  QString PathOf(const char* name) const { return ToQString(FromUtf8(dir.File(name))); }

  test::ScriptedFileDialogs files;
  test::TempDir dir;
};

TEST_F(ProgramFileMenuTest, FileItemsAndTheSampleMenuInTheirOrder) {
  QStringList fileItems;
  for (QAction* menu : window.menuBar()->actions()) {
    if (menu->text() != QStringLiteral("ファイル")) continue;
    for (QAction* action : menu->menu()->actions()) fileItems << action->text();
  }
  // Just the first three are compared, so items added after them do not break the test.
  EXPECT_EQ(fileItems.mid(0, 3),
            (QStringList{QStringLiteral("プログラム読込み"), QStringLiteral("プログラム書出し"),
                         QStringLiteral("　　　　　　 上書き")}));
  QStringList samples;
  for (QAction* action : window.ProgramFiles().MenueSamples().actions()) {
    // A separator is listed as "-", which lets the comparison check its place too.
    samples << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  EXPECT_EQ(window.ProgramFiles().MenueSamples().title(), QStringLiteral("プログラム例"));
  EXPECT_EQ(
      samples,
      (QStringList{
          QStringLiteral("--逆変換用関数プログラム例--"), QStringLiteral("Ｈ(t－α)"),
          QStringLiteral("Sin(2παt)"), QStringLiteral("Cos(2παt)"),
          QStringLiteral("Impact_Problems"), QStringLiteral("-"),
          QStringLiteral("--以下はその他プログラム例--"), QStringLiteral("Sample01 (For Next 例)"),
          QStringLiteral("Sample02 (If Then EndIf 例)"),
          QStringLiteral("Sample03 (Select Case 文例)"), QStringLiteral("Sample04 (Do Loop 例)"),
          QStringLiteral("Sample05 (行列計算 例） "),
          QStringLiteral("Sample06 (引数の受け渡し 例)"),
          QStringLiteral("Sample07（関数値の返り値）")}));
}

// Each sample item puts its text into the editor and the program test-runs without a message.
TEST_F(ProgramFileMenuTest, EverySampleLoadsFromTheMenuAndRuns) {
  const auto check = [this](const char* item, const Text& text) {
    // Start from another program, so an action that loads nothing shows up in the text
    // comparisons.
    SetProgram(QStringLiteral("return 0"));
    Action(item)->trigger();
    EXPECT_EQ(ProgramText(), EditorTextOf(text)) << item;
    EXPECT_EQ(window.ProgramText(), text) << item;
    window.TestRun();
    Settle();
    // The message is streamed only when the check fails, so `waits.front()` is reached only with
    // an entry present.
    EXPECT_TRUE(waits.empty()) << item << ": " << waits.front().text.toStdString();
    EXPECT_FALSE(Kai().contains(QStringLiteral("Error"))) << item << ": " << Kai().toStdString();
    waits.clear();
  };
  for (int i = 0; i < kLaplaceSampleCount; ++i) {
    // The temporary byte array lives until the call ends, so the pointer stays valid inside
    // `check`.
    check(QStringLiteral("MenueLapSample(%1)").arg(i).toLatin1().constData(), SampleInvText(i));
  }
  for (int i = 0; i < kOtherSampleCount; ++i) {
    check(QStringLiteral("MenueSample(%1)").arg(i).toLatin1().constData(), SampleText(i));
  }
}

TEST_F(ProgramFileMenuTest, AProgramWrittenAndReadBackThroughTheMenus) {
  SetProgram(QStringLiteral("a=1\n\nreturn a"));
  files.answers = {PathOf("p.Prg")};
  Action("MenueWriteProgram")->trigger();
  // Each line break becomes CRLF and the last line gains one.
  EXPECT_EQ(dir.ReadBytes("p.Prg"), "a=1\r\n\r\nreturn a\r\n");
  ASSERT_EQ(files.shown.size(), 1u);
  EXPECT_TRUE(files.shown[0].save);
  EXPECT_EQ(files.shown[0].request.title, QStringLiteral("プログラムファイルを保存"));

  SetProgram(QStringLiteral("b"));
  Action("MenueWriteOverProgram")->trigger();  // no dialog
  EXPECT_EQ(files.shown.size(), 1u);
  EXPECT_EQ(dir.ReadBytes("p.Prg"), "b\r\n");

  dir.WriteBytes("q.Prg", "x\r\n\r\ny\r\n");
  files.answers = {PathOf("q.Prg")};
  Action("MenueReadProgram")->trigger();
  // Reading drops the closing CRLF, so the one added by a write does not grow into an empty last
  // line.
  EXPECT_EQ(ProgramText(), QStringLiteral("x\n\ny"));
  EXPECT_EQ(window.ProgramText(), Text(U"x\r\n\r\ny"));
  EXPECT_EQ(files.shown.back().request.title, QStringLiteral("プログラムファイルを開く"));
  EXPECT_EQ(files.shown.back().request.initialDirectory, PathOf(""));  // the file's directory
  EXPECT_EQ(window.ProgramFiles().ProgramFileName(), ToText(PathOf("q.Prg")));

  // A sample keeps the file name, so 上書き writes it over the last file used.
  Action("MenueSample(0)")->trigger();
  Action("MenueWriteOverProgram")->trigger();
  EXPECT_EQ(dir.ReadBytes("q.Prg"), ToUtf8(SampleText(0)) + "\r\n");
}

TEST_F(ProgramFileMenuTest, CancelOnTheOverwriteQuestionWritesNothing) {
  dir.WriteBytes("old.Prg", "old\r\n");
  SetProgram(QStringLiteral("new"));
  files.answers = {PathOf("old.Prg")};
  // Two questions, two queues: the file dialog gives the path, then the overwrite question gets
  // Cancel.
  dialogs.answers = {DialogAnswer::Cancel};
  Action("MenueWriteProgram")->trigger();
  EXPECT_EQ(dir.ReadBytes("old.Prg"), "old\r\n");
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_EQ(dialogs.requests[0].text, QStringLiteral("同名のファイルが有ります上書きしますか"));
  EXPECT_EQ(dialogs.requests[0].buttons, DialogButtons::OkCancel);
  EXPECT_EQ(dialogs.requests[0].icon, DialogIcon::Question);
  // The refused path is not remembered, which leaves the overwrite below without a target.
  EXPECT_TRUE(window.ProgramFiles().ProgramFileName().empty());
  Action("MenueWriteOverProgram")->trigger();  // still no file chosen: nothing happens
  EXPECT_EQ(dialogs.requests.size(), 1u);
}

TEST_F(ProgramFileMenuTest, AFailedWriteSaysWhy) {
  dir.WriteBytes("plain", "not a directory");
  // `plain` is a regular file, so nothing can be created under it, whatever the user's rights.
  files.answers = {PathOf("plain/p.Prg")};
  Action("MenueWriteProgram")->trigger();
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(dialogs.requests[0].text.startsWith(QStringLiteral("ファイルに書き込めません")));
  EXPECT_TRUE(dialogs.requests[0].text.contains(QStringLiteral("p.Prg")));
}

// A sample replaces the program, and the result of the one before goes with it.
TEST_F(ProgramFileMenuTest, ASampleClearsTheResultOfTheProgramBefore) {
  // Asserted first, so that the empty result below is a change and not the starting state.
  ASSERT_EQ(Enter(QStringLiteral("2+3")), QStringLiteral("5"));
  Action("MenueSample(0)")->trigger();
  EXPECT_EQ(Kai(), QString());
}

}  // namespace
}  // namespace bromwich
