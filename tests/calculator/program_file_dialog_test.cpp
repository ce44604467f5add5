/*
 * Checks how the name of a program file is chosen for opening and saving. SetFileNameCAL shows a
 * dialog that starts from the current name and replaces that name when the user accepts one. The
 * fake dialog plays back prepared answers in order and records what it was shown, so titles and
 * start directories can be compared afterwards.
 */
#include "calculator/core/program_file_dialog.h"

#include <gtest/gtest.h>

#include "support/fake_file_choice.h"
#include "support/temp_dir.h"

namespace bromwich {
namespace {

using test::FakeFileChoice;

TEST(SetFileNameCAL, ModesTitlesAndFilter) {
  DialogDirectories dirs(U"/app/");
  FakeFileChoice dialogs;
  Text name = U"/p/a.Prg";
  // Modes other than read and write return false before any dialog appears.
  for (int mode : {0, 1, 2, 5}) EXPECT_FALSE(SetFileNameCAL(dirs, dialogs, name, mode)) << mode;
  EXPECT_TRUE(dialogs.shown.empty());
  dialogs.answers = {Text(U"/q/b.Prg"), std::nullopt, Text(U"/r/c.Prg")};
  EXPECT_TRUE(SetFileNameCAL(dirs, dialogs, name, kProgramFileRead));
  EXPECT_EQ(name, U"/q/b.Prg");
  // An empty answer stands for Cancel. The name stays as it was, so the next dialog starts from it
  // again.
  EXPECT_FALSE(SetFileNameCAL(dirs, dialogs, name, kProgramFileWrite));  // cancelled
  EXPECT_EQ(name, U"/q/b.Prg");
  EXPECT_TRUE(SetFileNameCAL(dirs, dialogs, name, kProgramFileWrite));
  EXPECT_EQ(name, U"/r/c.Prg");
  ASSERT_EQ(dialogs.shown.size(), 3u);
  EXPECT_EQ(dialogs.shown[0].texts.title, U"プログラムファイルを開く");
  EXPECT_EQ(dialogs.shown[0].texts.filter,
            U"Program(*.Prg)|*.Prg|Data(*.Ldt)|*.Ldt|Text(*.Txt)|*.Txt|All(*.*)|*.*");
  EXPECT_EQ(dialogs.shown[0].start.directory, U"/p/");
  EXPECT_EQ(dialogs.shown[0].start.fileName, U"a.Prg");
  EXPECT_EQ(dialogs.shown[1].texts.title, U"プログラムファイルを保存");
  // The start directory follows the name accepted by the first dialog, not the one the test began
  // with.
  EXPECT_EQ(dialogs.shown[1].start.directory, U"/q/");
}

TEST(SetFileNameCAL, CancelToTheOverwriteQuestionKeepsTheFileName) {
  test::TempDir dir;
  dir.WriteBytes("x.Prg", "old\r\n");
  DialogDirectories dirs(U"/app/");
  FakeFileChoice dialogs;
  // The name has to belong to a file that exists on disk, or the overwrite question would not come
  // up.
  dialogs.answers = {FromUtf8(dir.File("x.Prg"))};
  dialogs.overwriteAnswers = {false};
  Text name = U"/p/a.Prg";
  EXPECT_FALSE(SetFileNameCAL(dirs, dialogs, name, kProgramFileWrite));
  EXPECT_EQ(name, U"/p/a.Prg");
  EXPECT_EQ(dialogs.questions, 1);
  // Refusing leaves the remembered save directory empty too, so it is updated no earlier than the
  // answer.
  EXPECT_EQ(dirs.LastSaveDir(), U"");
  EXPECT_EQ(dir.ReadBytes("x.Prg"), "old\r\n");
}

}  // namespace
}  // namespace bromwich
