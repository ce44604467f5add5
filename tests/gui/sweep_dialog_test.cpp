// "パラメータ掃引" of the transform window: a family of curves from one variable of the program,
// drawn onto the result plot, written as one CSV, stopped or closed while it runs.
#include "transform/sweep_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "gui/transform_window_fixture.h"
#include "transform/core/plot_picture.h"
#include "transform/plot_tools.h"

namespace bromwich::test {
namespace {

class SweepWindow : public TransformWindow {
 protected:
  SweepDialog& OpenSweep(const char* program) {
    SetProgram(FromUtf8(program));
    Action("MenueSweep")->trigger();
    return form->Sweep();
  }
  void Sweep(SweepDialog& dialog, const char* name, const char* values) {
    dialog.findChild<QComboBox*>(QStringLiteral("SweepName"))
        ->setCurrentText(QString::fromUtf8(name));
    dialog.findChild<QLineEdit*>(QStringLiteral("SweepValues"))->setText(QString::fromUtf8(values));
    dialog.findChild<QPushButton*>(QStringLiteral("ButtonSweepStart"))->click();
    ASSERT_TRUE(WaitFor([&] { return !dialog.Running() && !service.Busy(); }, 30000));
    RunEventsFor(20);
  }
};

bool HasLabel(const PlotPicture& picture, const std::string& text) {
  const auto& all = picture.Primitives();
  return std::any_of(all.begin(), all.end(), [&](const PlotPrimitive& p) {
    return p.kind == PrimitiveKind::Label && p.text == text;
  });
}

// No result shown yet: the program is inverted as it stands, then a = 1, 2, 3 give e^(−a·t).
TEST_F(SweepWindow, AFamilyOfThreeCurvesInTheLegendThePictureAndOneCsv) {
  SweepDialog& dialog = OpenSweep("a=1\r\nReturn 1/(p+a)\r\nEnd\r\n");
  const auto* names = dialog.findChild<QComboBox*>(QStringLiteral("SweepName"));
  ASSERT_EQ(names->count(), 1);
  EXPECT_EQ(names->itemText(0), QStringLiteral("a"));
  Sweep(dialog, "a", "1:3:1");
  EXPECT_TRUE(document.HasResult());
  const ComparisonCurves& curves = form->Tools().Curves();
  ASSERT_EQ(curves.Size(), 3u);
  const PlotPicture& overlay = form->Scrn().Overlay();
  const PlotPicture& picture = form->Scrn().Picture();
  for (std::size_t i = 0; i < 3; ++i) {
    const ComparisonCurve& c = curves[i];
    EXPECT_EQ(c.name, "a=" + std::to_string(i + 1));
    EXPECT_TRUE(HasLabel(overlay, "— " + c.name)) << c.name;
    EXPECT_TRUE(std::any_of(picture.Primitives().begin(), picture.Primitives().end(),
                            [&](const PlotPrimitive& p) {
                              return p.kind == PrimitiveKind::Line && p.color == c.color;
                            }))
        << c.name;
    const std::size_t half = static_cast<std::size_t>(document.Params().WordNumber / 2);
    ASSERT_LT(half, c.f.size());
    const double t = document.Params().Tend / 2;
    EXPECT_NEAR(c.t[half], t, 1e-12);
    EXPECT_NEAR(c.f[half], std::exp(-static_cast<double>(i + 1) * t), 2e-2) << c.name;
  }
  const std::string csv = dialog.CsvText();
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "a,n,t,real,imag,y");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 3 * document.Params().WordNumber);
  // The calculator's own variables and program are as they were.
  EXPECT_EQ(service.ProgramText(), U"a=1\r\nReturn 1/(p+a)\r\nEnd\r\n");
  EXPECT_TRUE(dialog.Note().contains(QStringLiteral("1行目の「a=1」を掃引の値に置き換えます")))
      << dialog.Note().toStdString();
}

// Only the names the sweep can set are offered; a program changed since then is checked again.
TEST_F(SweepWindow, ANameTheSweepCannotSetSaysWhyAndRunsNothing) {
  SweepDialog& dialog = OpenSweep("b=2\r\na=b\r\nReturn 1/(p+a)\r\nEnd\r\n");
  const auto* names = dialog.findChild<QComboBox*>(QStringLiteral("SweepName"));
  ASSERT_EQ(names->count(), 1);
  EXPECT_EQ(names->itemText(0), QStringLiteral("b"));
  SetProgram(U"b=a\r\na=2\r\nReturn 1/(p+a)\r\nEnd\r\n");
  Sweep(dialog, "b", "1,2");
  EXPECT_TRUE(dialog.Note().startsWith(QStringLiteral("b は掃引できません")))
      << dialog.Note().toStdString();
  Sweep(dialog, "b", "1,,2");
  EXPECT_TRUE(dialog.Note().startsWith(QStringLiteral("値の並びが読めません")));
  EXPECT_TRUE(form->Tools().Curves().Empty());
  EXPECT_FALSE(document.HasResult());
  SetProgram(U"Return 1/p\r\nEnd\r\n");
  dialog.RefreshNames();
  EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("ButtonSweepStart"))->isEnabled());
  EXPECT_TRUE(dialog.Note().startsWith(QStringLiteral("掃引できる変数がありません")));
}

// A point whose program fails is named with its status and why, in the window's words; the
// others are drawn.
TEST_F(SweepWindow, AFailedPointSaysWhyInJapanese) {
  SweepDialog& dialog = OpenSweep("a=1\r\nx=1/a\r\nReturn 1/(p+x)\r\nEnd\r\n");
  Sweep(dialog, "a", "1,0,2");
  EXPECT_EQ(form->Tools().Curves().Size(), 2u);
  const QString note = dialog.Note();
  EXPECT_TRUE(note.contains(QStringLiteral(
      "a=0: k=0 で失敗 数値計算実行時エラー（0 で割っています：1/a の除数 a が 0 です）")))
      << note.toStdString();
}

// A long sweep is stopped, then the window closed while another runs: nothing waits for it.
TEST_F(SweepWindow, StopAndClosingEndARunningSweep) {
  SweepDialog& dialog = OpenSweep(
      "a=1\r\ns=0\r\nFor k=1 To 2000\r\n  s=s+1/(p+a+k)\r\nNext k\r\nReturn s\r\nEnd\r\n");
  ClickAndSettle("Command2");
  dialog.findChild<QLineEdit*>(QStringLiteral("SweepValues"))->setText(QStringLiteral("1:5000:1"));
  dialog.findChild<QComboBox*>(QStringLiteral("SweepName"))->setCurrentText(QStringLiteral("a"));
  dialog.findChild<QPushButton*>(QStringLiteral("ButtonSweepStart"))->click();
  ASSERT_TRUE(dialog.Running());
  dialog.findChild<QPushButton*>(QStringLiteral("ButtonSweepStop"))->click();
  ASSERT_TRUE(WaitFor([&] { return !dialog.Running(); }, 20000));
  RunEventsFor(20);
  EXPECT_TRUE(dialog.Note().contains(QStringLiteral("中止しました")))
      << dialog.Note().toStdString();
  EXPECT_LT(form->Tools().Curves().Size(), 5000u);

  dialog.findChild<QPushButton*>(QStringLiteral("ButtonSweepStart"))->click();
  ASSERT_TRUE(dialog.Running());
  form.reset();
}

}  // namespace
}  // namespace bromwich::test
