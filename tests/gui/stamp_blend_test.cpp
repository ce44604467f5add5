// Circle stamps put straight into the plot's image give the pixels QPainter draws.

#include "transform/stamp_blend.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace bromwich::test {
namespace {

QImage Stamp(double radius, QColor color, int width) {
  // The stroke reaches radius + width/2 from the centre, so at least one clear pixel is left on
  // each side: radius 4.3 and width 2 give 12.6, rounded up to 13, with the outer edge 5.3 from
  // the centre at 6.5.
  const int side = static_cast<int>(std::ceil(2 * radius + width + 2));
  QImage stamp(side, side, QImage::Format_ARGB32_Premultiplied);
  stamp.fill(Qt::transparent);
  QPainter painter(&stamp);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, width));
  painter.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
  return stamp;
}

QImage Background() {
  QImage image(61, 47, QImage::Format_RGB32);
  image.fill(QColor(250, 240, 230));
  QPainter painter(&image);
  painter.setPen(QPen(QColor(20, 90, 200), 2));
  for (int x = 0; x < 61; x += 7) painter.drawLine(x, 0, x, 46);
  return image;
}

TEST(StampBlend, GivesQPaintersPixelsOverlappingAndAtTheEdges) {
  const QImage stamps[] = {Stamp(0.6, QColor(255, 0, 0), 1), Stamp(4.3, QColor(0, 128, 0), 2),
                           Stamp(2.0, QColor(10, 20, 30), 1)};
  QImage byPainter = Background();
  QImage direct = Background();
  ASSERT_TRUE(CanBlendStamp(direct, stamps[0]));
  int n = 0;
  // The grid starts and ends outside the 61 by 47 image, so stamps are cut at all four edges. The
  // fractional steps vary the subpixel position and, being smaller than the stamps' sides of 5, 13
  // and 7 pixels, make neighbours overlap.
  for (double y = -7.3; y < 52; y += 3.37) {
    for (double x = -8.5; x < 66; x += 2.71, ++n) {
      const QImage& stamp = stamps[n % 3];
      {
        QPainter painter(&byPainter);
        painter.drawImage(QPointF(x, y), stamp);
      }
      BlendStamp(direct.bits(), direct, stamp, QPointF(x, y));
    }
  }
  EXPECT_EQ(direct, byPainter);
  // Other images are left to the painter.
  QImage scaled = Background();
  scaled.setDevicePixelRatio(2.0);
  EXPECT_FALSE(CanBlendStamp(scaled, stamps[0]));
  // An image accepted above as the stamp is refused as the target: it is premultiplied ARGB, not
  // RGB32.
  EXPECT_FALSE(CanBlendStamp(stamps[0], stamps[0]));
}

}  // namespace
}  // namespace bromwich::test
