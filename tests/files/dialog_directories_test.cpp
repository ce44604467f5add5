/*
 * Checks how a path is split and how the start directory of a file dialog is chosen: the name's
 * own directory first, then the last one used, then the application's. Opening and saving each
 * remember their own directory. The fixture tests run AskOpenFileName and AskSaveFileName against
 * a fake that takes its answers from a queue and records what it was shown, so no dialog appears.
 */
#include "files/dialog_directories.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_choice.h"
#include "support/fake_file_choice.h"
#include "support/temp_dir.h"

namespace bromwich {
namespace {

using test::FakeFileChoice;
using test::TempDir;

// The directory keeps its slash, so directory and name joined give the path again. A path ending
// in a slash has to clear the name left by the call before.
TEST(DialogDirectories, SplitPathAndTrailingSlash) {
  Text name;
  EXPECT_EQ(SplitPath(U"/d/f.Ldt", name), U"/d/");
  EXPECT_EQ(name, U"f.Ldt");
  EXPECT_EQ(SplitPath(U"f.Ldt", name), U"");
  EXPECT_EQ(name, U"f.Ldt");
  EXPECT_EQ(SplitPath(U"/d/", name), U"/d/");
  EXPECT_EQ(name, U"");
  // Whatever its name says, the function appends a forward slash, and only where none is there
  // yet.
  EXPECT_EQ(EnsureTrailingBackslash(U"/d"), U"/d/");
  EXPECT_EQ(EnsureTrailingBackslash(U"/d/"), U"/d/");
  // The application's directory is the working directory the process started in.
  EXPECT_EQ(ApplicationDirectory(),
            EnsureTrailingBackslash(FromUtf8(std::filesystem::current_path().string())));
}

TEST(DialogDirectories, StartDirectoryRule) {
  DialogDirectories dirs(U"/app/");
  EXPECT_EQ(dirs.DefaultDir(), U"");  // set at the first dialog
  DialogStart start = dirs.ForOpen(U"");
  EXPECT_EQ(dirs.DefaultDir(), U"/app/");
  EXPECT_EQ(start.directory, U"/app/");
  EXPECT_EQ(start.fileName, U"");
  // The directory is remembered from the path reported here; ForOpen alone leaves it as it was.
  dirs.Opened(U"/data/in/a.Prg");
  EXPECT_EQ(dirs.LastOpenDir(), U"/data/in/");
  start = dirs.ForOpen(U"b.Prg");  // a name without a directory starts in the last one
  EXPECT_EQ(start.directory, U"/data/in/");
  EXPECT_EQ(start.fileName, U"b.Prg");
  // This choice holds for the one dialog. LastOpenDir stays /data/in/, as the last line of the
  // test shows.
  start = dirs.ForOpen(U"/else/c.Prg");  // the name's own directory comes first
  EXPECT_EQ(start.directory, U"/else/");
  EXPECT_EQ(start.fileName, U"c.Prg");
  // Saving remembers its own directory.
  EXPECT_EQ(dirs.ForSave(U"").directory, U"/app/");
  dirs.Saved(U"/out/r.Ldt");
  EXPECT_EQ(dirs.ForSave(U"").directory, U"/out/");
  EXPECT_EQ(dirs.ForOpen(U"").directory, U"/data/in/");
}

// A new fixture is built for each test, so remembered directories and recorded dialogs start out
// empty.
class FileChoiceTest : public ::testing::Test {
 protected:
  TempDir dir;
  DialogDirectories dirs{U"/app/"};
  FakeFileChoice dialogs;
  FileDialogTexts texts{U"データファイルを保存", U"Data(*.Ldt)|*.Ldt|", 1, U"Ldt"};
  Text message;
};

TEST_F(FileChoiceTest, CancelIsNoFileAndSaysWhy) {
  // With no answer queued the fake acts as Cancel. A cancelled dialog gives a message but leaves
  // the remembered directory alone.
  EXPECT_FALSE(AskOpenFileName(dirs, dialogs, texts, U"", &message));
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(dirs.LastOpenDir(), U"");
  EXPECT_FALSE(AskSaveFileName(dirs, dialogs, texts, U"", true, &message));
  EXPECT_EQ(dirs.LastSaveDir(), U"");
  // Cancelled dialogs are recorded too, so their kind, title and start directory can be checked.
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_FALSE(dialogs.shown[0].save);
  EXPECT_TRUE(dialogs.shown[1].save);
  EXPECT_EQ(dialogs.shown[1].texts.title, U"データファイルを保存");
  EXPECT_EQ(dialogs.shown[1].start.directory, U"/app/");
}

TEST_F(FileChoiceTest, AnExistingFileNeedsOkToTheOverwriteQuestion) {
  const Text existing = FromUtf8(dir.File("old.Ldt"));
  dir.WriteBytes("old.Ldt", "keep");
  const Text fresh = FromUtf8(dir.File("new.Ldt"));
  const Text folder = EnsureTrailingBackslash(FromUtf8(dir.Path().string()));

  // Each dialog takes one path from the queue, and each overwrite question takes one answer: the
  // first is Cancel, the second OK.
  dialogs.answers = {fresh, existing, existing, existing};
  dialogs.overwriteAnswers = {false, true};
  EXPECT_EQ(AskSaveFileName(dirs, dialogs, texts, U"", true, &message), fresh);
  EXPECT_EQ(dialogs.questions, 0);  // a new file is accepted without a question
  EXPECT_EQ(message, U"");
  EXPECT_EQ(dirs.LastSaveDir(), folder);

  // A second object with no save directory yet shows that a refused overwrite does not set one.
  DialogDirectories other(U"/app/");
  EXPECT_FALSE(AskSaveFileName(other, dialogs, texts, U"", true, &message));  // Cancel
  EXPECT_EQ(message, kFileExistsMessage);
  EXPECT_EQ(other.LastSaveDir(), U"");
  // The message argument may be left out.
  EXPECT_EQ(AskSaveFileName(other, dialogs, texts, U"", true), existing);  // OK
  EXPECT_EQ(other.LastSaveDir(), folder);
  EXPECT_EQ(dialogs.questions, 2);
  // Without confirmation an existing file is refused without asking.
  EXPECT_FALSE(AskSaveFileName(other, dialogs, texts, U"", false, &message));
  EXPECT_EQ(message, kFileExistsMessage);
  EXPECT_EQ(dialogs.questions, 2);
  // Choosing a name writes nothing, so the old contents survive even an OK.
  EXPECT_EQ(dir.ReadBytes("old.Ldt"), "keep");
}

TEST_F(FileChoiceTest, ReadingRemembersItsDirectoryForTheNextOpenDialog) {
  dialogs.answers = {Text(U"/data/a.Ldt")};
  EXPECT_EQ(AskOpenFileName(dirs, dialogs, texts, U"", &message), U"/data/a.Ldt");
  EXPECT_EQ(message, U"");
  // The queue is empty by now, so this dialog is cancelled. It is asked only for the start
  // directory it records.
  AskOpenFileName(dirs, dialogs, texts, U"b.Ldt");
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].start.directory, U"/data/");
  EXPECT_EQ(dialogs.shown[1].start.fileName, U"b.Ldt");
  EXPECT_EQ(dirs.ForSave(U"").directory, U"/app/");  // the save memory is separate
}

}  // namespace
}  // namespace bromwich
