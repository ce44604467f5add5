// Why a line or a program failed, in Japanese: under the message's lines, in the status line and
// the result's tool tip; how the first pass read a program, in the notice.

#include <QLabel>

#include "calculator/program_editor.h"
#include "gui/calculator_fixture.h"

namespace bromwich::test {
namespace {

class CalculatorReasonsTest : public CalculatorTest {
 protected:
  QString Reason() { return Find<QLabel>("ReasonLb")->text(); }
};

QString LastLine(const QString& text) { return text.section(QLatin1Char('\n'), -1); }

TEST_F(CalculatorReasonsTest, AFailedProgramLineSaysWhyUnderTheMessagesLines) {
  struct Case {
    const char* program;
    const char* lines;   // the design's message
    const char* reason;  // the line under it
  };
  const Case cases[] = {
      {"x = 2\nReturn 1/((p+1)\nEnd\n", "Main: 2行目",
       "括弧が対応していません：「(」が 1 個閉じられていません"},
      {"x = 2\nReturn 1/(q+1)\nEnd\n", "Main: 2行目実行エラー\nReturn 1/(q+1)",
       "名前「q」がありません（その名前の定数、メモリ、Function ページはありません）"},
      {"x = 0\nReturn 1/x\nEnd\n", "Main: 2行目実行エラー\nReturn 1/x",
       "0 で割っています：1/x の除数 x が 0 です"},
  };
  for (const Case& c : cases) {
    waits.clear();
    SetProgram(QString::fromUtf8(c.program));
    ClickAndSettle("ButtonPrgRun");
    ASSERT_EQ(waits.size(), 1u) << c.program;
    const QString shown = waits[0].text;
    EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.lines))) << shown.toStdString();
    EXPECT_TRUE(LastLine(shown).startsWith(QString::fromUtf8(c.reason))) << shown.toStdString();
    EXPECT_EQ(Reason(), LastLine(shown));
    EXPECT_EQ(Find<ProgramEditor>("ProgramText")->MarkedLine(), 1) << c.program;
  }
  // A run that works takes the old cause away.
  SetProgram(QStringLiteral("Return 1\nEnd\n"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_TRUE(Reason().isEmpty());
}

TEST_F(CalculatorReasonsTest, AFaultInTheProgramsStructureMarksTheLineItNames) {
  SetProgram(QStringLiteral("Return 1\nEnd\n\n' a note\nx=1\n"));
  ClickAndSettle("ButtonPrgRun");
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_TRUE(
      LastLine(waits[0].text).startsWith(QStringLiteral("5行目「x=1」が閉じの End の後にあります")))
      << waits[0].text.toStdString();
  EXPECT_EQ(Find<ProgramEditor>("ProgramText")->MarkedLine(), 4);
}

TEST_F(CalculatorReasonsTest, AFailedInputLineSaysWhyAfterError) {
  struct Case {
    const char* line;
    const char* reason;
  };
  const Case cases[] = {
      {"2*(3+4", "括弧が対応していません：「(」が 1 個閉じられていません"},
      {"pi",
       "名前「pi」がありません（その名前の定数、メモリ、Function ページはありません）。π "
       "または Pai のことですか？"},
      {"1/0", "0 で割っています：1/0 の除数 0 が 0 です"},
      {"Sin (1)", "Sin は関数です：名前のすぐ後に「(」を付けて Sin(…) と書きます"},
  };
  auto* kai = Find<QLabel>("kai");
  const QString designTip = kai->toolTip();
  for (const Case& c : cases) {
    EXPECT_EQ(Enter(QString::fromUtf8(c.line)), QStringLiteral("Error")) << c.line;
    EXPECT_EQ(Reason(), QString::fromUtf8(c.reason)) << c.line;
    EXPECT_EQ(kai->toolTip(), designTip + QStringLiteral("\n") + QString::fromUtf8(c.reason));
  }
  EXPECT_TRUE(waits.empty());
  // A line that works clears the reason and leaves the design's tool tip.
  EXPECT_EQ(Enter(QStringLiteral("1+1")), QStringLiteral("2"));
  EXPECT_TRUE(Reason().isEmpty());
  EXPECT_EQ(kai->toolTip(), designTip);
}

TEST_F(CalculatorReasonsTest, AProgramReadPastAClosingLineIsNoticedWithItsLine) {
  auto* label5 = Find<QLabel>("Label5");
  SetProgram(QStringLiteral("x=7\nEnd Function\nReturn x\nEnd\n"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_FALSE(label5->isHidden());
  const QString first = QStringLiteral(
      "2行目：End Function がメインプログラムを閉じます。その後の文は Function "
      "ページとして読まれます");
  EXPECT_EQ(Reason(), first);
  EXPECT_TRUE(label5->toolTip().startsWith(QStringLiteral("クリックで消去\n") + first));
  EXPECT_TRUE(
      label5->toolTip().contains(QStringLiteral("3行目：「Return x」は閉じの行の後にあります")));
  EXPECT_TRUE(first.startsWith(label5->text().chopped(1))) << label5->text().toStdString();
  // A program read as written has nothing to say.
  SetProgram(QStringLiteral("Return 1\nEnd\n"));
  ClickAndSettle("ButtonPrgRun");
  EXPECT_TRUE(label5->isHidden());
}

}  // namespace
}  // namespace bromwich::test
