// The plot beyond the design: zoom and pan with the grid and read-out following, the vertical
// range fitted to the data, the line mode, titles, and comparison curves that outlive a change
// of N.
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gui/transform_window_fixture.h"
#include "language/interpreter/cls_code.h"
#include "language/interpreter/interpreter_context.h"
#include "support/temp_dir.h"
#include "transform/core/plot_picture.h"
#include "transform/plot_export.h"
#include "transform/plot_tools.h"

namespace bromwich::test {
namespace {

std::vector<std::string> Labels(const PlotPicture& picture) {
  std::vector<std::string> texts;
  for (const PlotPrimitive& p : picture.Primitives()) {
    if (p.kind == PrimitiveKind::Label) texts.push_back(p.text);
  }
  return texts;
}

bool HasLabel(const PlotPicture& picture, const std::string& start) {
  const auto texts = Labels(picture);
  return std::any_of(texts.begin(), texts.end(),
                     [&](const std::string& t) { return t.rfind(start, 0) == 0; });
}

bool SameScale(const PlotScale& a, const PlotScale& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Pixels of about this colour in a square of ±3 pixels around the plot point (x, y).
int ColourNear(const PlotCanvas& scrn, const QImage& image, double x, double y, PlotColor c) {
  const QPointF at = scrn.ToPixel(x, y);
  int hits = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      const QColor p =
          image.pixelColor(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
      hits += std::abs(p.red() - c.red) < 60 && std::abs(p.green() - c.green) < 60 &&
              std::abs(p.blue() - c.blue) < 60;
    }
  }
  return hits;
}

class PlotView : public TransformWindow {
 protected:
  // The unit step 1/p inverted with N = 256, T = 5.
  void Invert() {
    SetProgram(U"return 1/p\r\nend\r\n");
    ClickAndSettle("Command2");
    ASSERT_EQ(Caption("ResultLb"), "OK");
  }
  void Drag(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers) {
    PlotCanvas& scrn = form->Scrn();
    const auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
      QMouseEvent e(type, at, scrn.mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
      QApplication::sendEvent(&scrn, &e);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  }
};

TEST_F(PlotView, RectangleZoomGridAndReadoutFollowAndRestoreGivesTheDesignScales) {
  Invert();
  PlotCanvas& scrn = form->Scrn();
  const PlotScale design = scrn.Scale();
  EXPECT_DOUBLE_EQ(design.width, 1.2 * 256);
  EXPECT_TRUE(HasLabel(scrn.Overlay(), "f(t)"));
  EXPECT_TRUE(HasLabel(scrn.Overlay(), "逆変換結果"));

  // Shift-drag around the jump at t = 1 (x = 51.2): t 0.8 … 1.2, f −0.2 … 1.2.
  Drag(scrn.ToPixel(0.8 * 256 / 5, 1.2), scrn.ToPixel(1.2 * 256 / 5, -0.2), Qt::ShiftModifier);
  ASSERT_TRUE(scrn.Zoomed());
  EXPECT_NEAR(scrn.Scale().left, 40.96, 0.5);
  EXPECT_NEAR(scrn.Scale().width, 20.48, 0.5);
  EXPECT_GT(scrn.Scale().height, -1.5);
  // The zoomed grid counts t in tenths and f in the design's number style.
  EXPECT_TRUE(HasLabel(scrn.Overlay(), " .9 "));
  EXPECT_TRUE(HasLabel(scrn.Overlay(), " 1.1 "));
  // The read-out reads the zoomed view.
  MouseOnScrn(QEvent::MouseMove, 256.0 / 5, 0.5 * form->ResultScale());
  EXPECT_EQ(Caption("PosX"), QStringLiteral("t= 1"));
  EXPECT_EQ(Caption("PosY"), QStringLiteral("y= 0.5"));

  // A plain drag pans; the double-click restores.
  const PlotScale zoomed = scrn.Scale();
  Drag(QPointF(100, 100), QPointF(150, 100), Qt::NoModifier);
  EXPECT_LT(scrn.Scale().left, zoomed.left);
  EXPECT_DOUBLE_EQ(scrn.Scale().width, zoomed.width);
  MouseOnScrn(QEvent::MouseButtonDblClick, 10, 0, Qt::LeftButton);
  EXPECT_TRUE(SameScale(scrn.Scale(), design));
  EXPECT_FALSE(HasLabel(scrn.Overlay(), " .9 "));

  // The wheel zooms about the pointer; the menu item restores too.
  const QPointF at = scrn.ToPixel(100, 0.5);
  QWheelEvent wheel(at, scrn.mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&scrn, &wheel);
  EXPECT_NEAR(scrn.Scale().width, 0.8 * design.width, 1e-9);
  const QPointF still = scrn.ToPixel(100, 0.5);
  EXPECT_NEAR(still.x(), at.x(), 1e-6);
  EXPECT_NEAR(still.y(), at.y(), 1e-6);
  Action("MenueRestoreScale")->trigger();
  EXPECT_TRUE(SameScale(scrn.Scale(), design));
}

TEST_F(PlotView, FitToDataAndLineMode) {
  Invert();
  PlotCanvas& scrn = form->Scrn();
  Action("MenueRangeFit")->trigger();
  // f(0) ≈ 0.5 (the mean of the jump at 0) … 1 with a tenth above and below (in the result's
  // scale), from the first 80 % of the points as the design's full scale counts them.
  const double s = form->ResultScale();
  const PlotScale fit = scrn.Scale();
  EXPECT_GT(fit.top, 1.0 * s);
  EXPECT_LT(fit.top, 1.2 * s);
  EXPECT_GT(fit.top + fit.height, 0.3 * s);
  EXPECT_LT(fit.top + fit.height, 0.5 * s);
  Action("MenueRangeSymmetric")->trigger();
  EXPECT_DOUBLE_EQ(scrn.Scale().top, 1.1);

  Action("MenueLineMode")->trigger();  // drawn again as a line
  const auto& all = scrn.Picture().Primitives();
  EXPECT_EQ(std::count_if(all.begin(), all.end(),
                          [](const PlotPrimitive& p) { return p.kind == PrimitiveKind::Circle; }),
            0);
  EXPECT_GE(std::count_if(all.begin(), all.end(),
                          [](const PlotPrimitive& p) {
                            return p.kind == PrimitiveKind::Line && p.color == kPlotRed;
                          }),
            250);

  // The sample plot has its own titles.
  ClickAndSettle("ButtonClearScreen");
  ClickAndSettle("ButtonDrawLapData");
  EXPECT_TRUE(HasLabel(scrn.Overlay(), "データ"));
  EXPECT_TRUE(HasLabel(scrn.Overlay(), "逆変換用データ"));
  EXPECT_FALSE(HasLabel(scrn.Overlay(), "f(t)"));
}

// Invert, keep the curve, change N and invert again, compare both with exp(-t).
TEST_F(PlotView, KeptAndReferenceCurvesInLegendAndPictureSurviveAChangeOfN) {
  Invert();
  PlotTools& tools = form->Tools();
  Action("MenueKeepResult")->trigger();
  ASSERT_EQ(tools.Curves().Size(), 1u);
  EXPECT_EQ(tools.Curves()[0].name, "N=256 T=5 γ0=5 H");
  document.SetWordNumber(512);
  ClickAndSettle("Command2");
  QDialog& panel = tools.Panel();
  panel.findChild<QLineEdit*>(QStringLiteral("ReferenceText"))->setText(QStringLiteral("exp(-t)"));
  panel.findChild<QPushButton*>(QStringLiteral("ShowReferenceButton"))->click();
  ASSERT_EQ(tools.Curves().Size(), 2u);
  EXPECT_EQ(panel.findChild<QListWidget*>(QStringLiteral("CurveList"))->count(), 2);
  // The result of 1/p is 1: the largest difference to exp(−t) is 1 − exp(−4) at 0.8·T.
  EXPECT_TRUE(tools.ReferenceDifferenceText().startsWith(QStringLiteral("最大差 0.9")))
      << tools.ReferenceDifferenceText().toStdString();

  PlotCanvas& scrn = form->Scrn();
  const PlotPicture& overlay = scrn.Overlay();
  EXPECT_TRUE(HasLabel(overlay, "— N=256 T=5 γ0=5 H"));
  EXPECT_TRUE(HasLabel(overlay, "— exp(-t)  最大差"));
  EXPECT_TRUE(HasLabel(overlay, "● 結果"));
  // Both curves in the picture at the axis of N = 512: the kept one at t = 4 (x = 409.6), the
  // reference at t = 0.5 (x = 51.2).
  const double s = form->ResultScale();
  const QImage image = scrn.RenderImage(scrn.size());
  EXPECT_GT(ColourNear(scrn, image, 409.6, s * 1.0, tools.Curves()[0].color), 0);
  EXPECT_GT(ColourNear(scrn, image, 51.2, s * std::exp(-0.5), tools.Curves()[1].color), 0);

  // The SVG holds the curves as vectors and the legend as text.
  TempDir dir;
  QString error;
  const QString svgPath = QString::fromStdString(dir.File("compare.svg"));
  ASSERT_TRUE(SavePlot(scrn, PlotFormat::Svg, svgPath, error)) << error.toStdString();
  const std::string svg = dir.ReadBytes("compare.svg");
  EXPECT_NE(svg.find("exp(-t)"), std::string::npos);
  EXPECT_NE(svg.find("<polyline"), std::string::npos);

  // A curve added as a sweep would add it is drawn at once.
  tools.AddCurve("sweep", std::vector<double>{0, 5}, std::vector<double>{0.25, 0.25});
  EXPECT_TRUE(HasLabel(scrn.Overlay(), "— sweep"));

  // A bad expression says why and changes nothing; removing a curve takes it off the legend.
  EXPECT_FALSE(tools.SetReference(QStringLiteral("exp(-"), error));
  EXPECT_FALSE(error.isEmpty());
  tools.RemoveCurve(0);
  EXPECT_FALSE(HasLabel(scrn.Overlay(), "— N=256"));
  EXPECT_TRUE(HasLabel(scrn.Overlay(), "— exp(-t)"));
  // The program's variables are untouched by the reference's t.
  EXPECT_EQ(Session().Context().ImmediatePage().FindMemory(U"t"), -1);
}

}  // namespace
}  // namespace bromwich::test
