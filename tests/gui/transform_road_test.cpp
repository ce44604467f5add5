// The whole road in the transform window: program → samples → inverse transform → plot and
// result text, with the calculator's stop and a failing program.
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <clocale>
#include <cstdlib>

#include "gui/transform_window_fixture.h"
#include "transform/core/data_text.h"

namespace bromwich::test {
namespace {

constexpr char32_t kInverseOfPPlusOne[] = U"return 1/(p+1)\r\nend\r\n";

bool IsRed(QRgb c) { return qRed(c) > 180 && qGreen(c) < 110 && qBlue(c) < 110; }

// Red pixels within `reach` pixels of a plot point.
int RedPixelsNear(const QImage& image, QPointF at, int reach) {
  int count = 0;
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      const QPoint p(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
      if (image.rect().contains(p) && IsRed(image.pixel(p))) ++count;
    }
  }
  return count;
}

TEST_F(TransformWindow, RunInvertsOneOverPPlusOneAndPaintsTheResult) {
  SetProgram(kInverseOfPPlusOne);
  ClickAndSettle("Command2");

  const Channels& ch = form->ChannelData();
  EXPECT_DOUBLE_EQ(ch[0].Values[0], 25.6);
  EXPECT_EQ(ch[1].Values[0], 0.0);
  EXPECT_NEAR(ch[0].Values[1], 18.35133, 1e-5);
  EXPECT_NEAR(ch[1].Values[1], -11.53048, 1e-5);
  EXPECT_NEAR(ch[1].Values[255], 11.53048, 1e-5);
  EXPECT_EQ(ch[0].Values[128], 0.0);
  const struct {
    std::size_t n;
    double f;
  } expected[] = {{0, 0.48872},    {1, 0.886035},   {2, 0.968762},   {51, 0.369476},
                  {102, 0.136455}, {128, 0.082120}, {204, 0.018593}, {255, 13.3395}};
  for (const auto& e : expected) EXPECT_NEAR(ch[2].Values[e.n], e.f, 5e-5) << e.n;
  EXPECT_DOUBLE_EQ(ch[2].FullScale, 1.0);
  EXPECT_EQ(ch[2].GridCount, 5);
  EXPECT_EQ(Caption("ResultLb"), "OK");
  EXPECT_EQ(Caption("DataSourceLb"), "Math");
  EXPECT_EQ(Caption("CosinTableLb"), "256");
  EXPECT_EQ(Caption("StatusBar"), "");
  EXPECT_FALSE(calculator->isVisible());  // shown by the run, hidden at its end
  EXPECT_TRUE(form->isEnabled());
  EXPECT_TRUE(Find("ButtonDrawResult")->isEnabled());

  const QString text = ResultText();
  EXPECT_TRUE(text.startsWith(QString::fromStdU32String(std::u32string(kDataHeader))));
  EXPECT_TRUE(text.contains(QStringLiteral("変換関数作成プログラムリスト")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("return 1/(p+1)\nend\n")));

  // Red points where the result is, inside the plot; none far from the curve at mid height.
  PlotCanvas& scrn = form->Scrn();
  const QImage image = scrn.grab().toImage().scaled(scrn.size());
  for (std::size_t n : {2u, 51u, 102u, 204u}) {
    EXPECT_GT(RedPixelsNear(image, scrn.ToPixel(static_cast<double>(n), ch[2].Values[n]), 3), 0)
        << n;
  }
  EXPECT_EQ(RedPixelsNear(image, scrn.ToPixel(128, 0.7), 3), 0);
}

TEST_F(TransformWindow, StopAndFailureEndTheGenerationWithTheirStatus) {
  // Long enough per sample that the generation still runs when Stop comes.
  const Text program = U"s=0\r\nFor i=1 To 60000\r\ns=s+i\r\nNext\r\nreturn s/p\r\nend\r\n";
  SetProgram(program);
  form->OpenCalculator();
  std::vector<bool> outcomes;
  ASSERT_TRUE(form->TolvekDataSet({}, [&](bool generated) { outcomes.push_back(generated); }));
  // The window is disabled once the generation has lasted a moment.
  ASSERT_TRUE(WaitFor([this] { return !form->isEnabled(); }));
  EXPECT_EQ(Caption("StatusBar"), QStringLiteral("データ作成中"));
  service.RequestStop();
  Settle();
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_EQ(Caption("StatusBar"), QStringLiteral("プログラム実行中断"));
  EXPECT_EQ(Caption("DataSourceLb"), "Non");
  EXPECT_EQ(Caption("ResultLb"), "Non");
  EXPECT_TRUE(calculator->isVisible());
  EXPECT_TRUE(form->isEnabled());
  EXPECT_EQ(service.ProgramText(), program);

  SetProgram(U"return 1/(p-p)\r\nend\r\n");
  ASSERT_TRUE(form->TolvekDataSet());
  Settle();
  EXPECT_EQ(Caption("StatusBar"), QStringLiteral("数値計算実行時エラー"));
  EXPECT_EQ(Caption("DataSourceLb"), "Non");
  EXPECT_TRUE(form->isEnabled());
  EXPECT_FALSE(calculator->messages.empty());
}

// Run with LC_ALL=de_DE.UTF-8 (a test of its own in CTest): every number shown or read keeps "."
// although the C library and Qt now use ",".
TEST_F(TransformWindow, NumbersKeepThePointUnderAGermanLocale) {
  if (std::getenv("BROMWICH_LOCALE_TEST") == nullptr) GTEST_SKIP() << "run by the locale test";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "de_DE.UTF-8 is not installed";
  auto* box = Find<QLineEdit>("TendText");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Find("TendLb"), &press);
  box->setText("2.5");
  int enter = 13;
  form->KeyPress(10, enter);
  Settle();
  EXPECT_EQ(Caption("TendLb"), "2.5");
  SetProgram(kInverseOfPPlusOne);
  ClickAndSettle("Command2");
  EXPECT_DOUBLE_EQ(form->Params().Tend, 2.5);
  EXPECT_DOUBLE_EQ(form->ChannelData()[0].Values[0], 1 / 3.0 * (256 / 2.5));  // F(γ0/T)·N/T
  const QStringList lines = ResultText().split('\n');
  ASSERT_GT(lines.size(), 4);
  EXPECT_EQ(lines[1], "    256    ,  2.500E+00 ,   5.0");
  EXPECT_TRUE(lines[3].startsWith("   3.4133333E+01,   0.0000000E+00,   0.000E+00,   4.920E-01"))
      << lines[3].toStdString();
  bool pointLabel = false;
  for (const auto& p : form->Scrn().Picture().Primitives()) pointLabel |= p.text == " .5 ";
  EXPECT_TRUE(pointLabel);  // the time axis at T/5
  MouseOnScrn(QEvent::MouseMove, 128, 0);
  EXPECT_EQ(Caption("PosX"), "t= 1.25");
}

}  // namespace
}  // namespace bromwich::test
