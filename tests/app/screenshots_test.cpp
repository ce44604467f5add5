// The whole process: --screenshots into a place it cannot write says why and exits 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Runs the GUI program as a child process without a display and checks its exit code and error
// text for targets that cannot take the pictures. RunToEnd returns both in this struct; the code
// -1 stands for a timeout or an abnormal end, so neither can pass for the expected 1.
struct Ended {
  int code = -1;
  QString err;
};

Ended RunToEnd(const QString& program, const QStringList& args) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  process.start(program, args);
  if (!process.waitForFinished(60000)) {
    process.kill();
    // Waits for the killed process to be gone before its QProcess is destroyed.
    process.waitForFinished();
    return {};
  }
  // exitCode() means something only after a normal exit.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(Screenshots, APlaceThatCannotBeWrittenSaysWhyAndExitsOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("taken"));
  // Opening for writing creates the empty file, and the temporary QFile closes it at once.
  QFile(file).open(QIODevice::WriteOnly);
  const QString gui = QStringLiteral(BROMWICH_GUI_PATH);
  // A plain file cannot serve as the folder, nor can a folder be made beneath it.
  const struct {
    QString target, reason;
  } cases[] = {
      {file, QStringLiteral(": not a folder")},
      {file + QStringLiteral("/sub"), QStringLiteral(": cannot create the folder")},
  };
  for (const auto& c : cases) {
    const Ended ended = RunToEnd(gui, {QStringLiteral("--screenshots"), c.target});
    EXPECT_EQ(ended.code, 1) << c.target.toStdString();
    const QString line = QStringLiteral("bromwich: cannot write the screenshots: ") + c.target +
                         c.reason + QStringLiteral("\n");
    EXPECT_TRUE(ended.err.contains(line)) << ended.err.toStdString();
  }
  // Permission bits do not hold root back, so the last case runs the program as another user,
  // which takes root and runuser. Otherwise the test ends here.
  if (::geteuid() != 0 || ::access("/usr/sbin/runuser", X_OK) != 0) return;
  // A folder of root's that nobody may not write: the first screenshot fails.
  const QString readOnly = dir.filePath(QStringLiteral("read-only"));
  ASSERT_TRUE(QDir().mkpath(readOnly));
  // A temporary folder is open to its owner only; others need to pass through it to reach the one
  // inside.
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadOther | QFile::ExeOther);
  QFile::setPermissions(readOnly,
                        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
  const Ended ended =
      RunToEnd(QStringLiteral("/usr/sbin/runuser"),
               {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), gui,
                QStringLiteral("--screenshots"), readOnly});
  EXPECT_EQ(ended.code, 1);
  // Only the text up to the reason is compared.
  EXPECT_TRUE(ended.err.contains(QStringLiteral("bromwich: cannot write the screenshots: ") +
                                 readOnly + QStringLiteral("/calculator_window.png: ")))
      << ended.err.toStdString();
  // The failed attempt must leave no file behind.
  EXPECT_TRUE(QDir(readOnly).isEmpty());
}

}  // namespace
