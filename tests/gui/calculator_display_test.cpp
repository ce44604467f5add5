// What a run shows on the calculator's labels, during it and at its end.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "gui/calculator_fixture.h"

namespace bromwich::test {
namespace {

using CalculatorDisplayTest = CalculatorTest;

TEST_F(CalculatorDisplayTest, ARunningProgramsLineReachesPCLbWhileItRuns) {
  SetProgram(QStringLiteral("x=0\nDo\nx=x+1\nLoop\nreturn x\nend\n"));
  Find<QPushButton>("ButtonPrgRun")->click();
  // Lines 1 to 3 (from 0) make the loop; the label shows one of them while the run goes on.
  const auto inTheLoop = [this] {
    const QString line = Find<QLabel>("PCLb")->text();
    return line == QStringLiteral("1") || line == QStringLiteral("2") ||
           line == QStringLiteral("3");
  };
  EXPECT_TRUE(WaitFor(inTheLoop)) << Find<QLabel>("PCLb")->text().toStdString();
  EXPECT_TRUE(service.Busy());
  Find<QPushButton>("ButtonStop")->click();
  Settle();
  EXPECT_EQ(Kai(), QStringLiteral("End of Analize Page Number=1"));
}

TEST_F(CalculatorDisplayTest, TheRunsLastCaptionsAreShownAtItsEnd) {
  SetProgram(QStringLiteral("a=1\nb=2\nreturn a+b\nend\n"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(Kai(), QStringLiteral("Result=3"));
  EXPECT_EQ(Find<QLabel>("PCLb")->text(), QStringLiteral("2"));
  EXPECT_EQ(Find<QLabel>("PGLb")->text(), QStringLiteral("0"));
}

TEST_F(CalculatorDisplayTest, AMessageShowsTheCaptionsOfTheRunSoFar) {
  SetProgram(QStringLiteral("a=1\nx=1/0\nreturn x\nend\n"));
  QString lineAtMessage;
  window.SetMessageWaitHook([&] {
    lineAtMessage = Find<QLabel>("PCLb")->text();
    QWidget* messageBox = Find<QWidget>("MessageBox");
    QTimer::singleShot(0, messageBox,
                       [messageBox] { SendMouse(messageBox, QEvent::MouseButtonDblClick); });
  });
  ClickAndSettle("ButtonPrgRun");
  EXPECT_EQ(lineAtMessage, QStringLiteral("1"));
}

}  // namespace
}  // namespace bromwich::test
