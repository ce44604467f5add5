/*
 * Blends a stamp into raw 32-bit pixels, row by row, over the part that lies inside the image.
 * CanBlendStamp must have agreed first, since BlendStamp does not check the formats.
 */
#include "transform/stamp_blend.h"

#include <algorithm>

namespace bromwich {

namespace {

// x * a / 255 on the two bytes of every 16 bits, rounded as Qt rounds it.
quint32 ByteMul(quint32 x, quint32 a) {
  // The largest sum in a 16-bit half, 65025 + 254 + 128, stays below 65536, so nothing carries
  // into the other half. For 128 times 128: (16384 + 64 + 128) >> 8 = 64.
  quint32 t = (x & 0xff00ffu) * a;
  t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
  t &= 0xff00ffu;
  x = ((x >> 8) & 0xff00ffu) * a;
  x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u);
  x &= 0xff00ff00u;
  return x | t;
}

}  // namespace

bool CanBlendStamp(const QImage& image, const QImage& stamp) {
  return image.format() == QImage::Format_RGB32 && image.devicePixelRatio() == 1.0 &&
         stamp.format() == QImage::Format_ARGB32_Premultiplied;
}

void BlendStamp(uchar* bits, const QImage& image, const QImage& stamp, QPointF topLeft) {
  const int x0 = qRound(topLeft.x());
  const int y0 = qRound(topLeft.y());
  // A stamp 8 wide at x0 = -3 fills image columns 0 to 4 from its columns 3 to 7; one wholly
  // outside leaves the loops empty.
  const int left = std::max(x0, 0);
  const int top = std::max(y0, 0);
  const int right = std::min(x0 + stamp.width(), image.width());
  const int bottom = std::min(y0 + stamp.height(), image.height());
  const auto imageLine = static_cast<qsizetype>(image.bytesPerLine());
  for (int y = top; y < bottom; ++y) {
    auto* dst = reinterpret_cast<quint32*>(bits + y * imageLine);
    const auto* src = reinterpret_cast<const quint32*>(stamp.constScanLine(y - y0));
    for (int x = left; x < right; ++x) {
      const quint32 s = src[x - x0];
      if (s >= 0xff000000u) {
        dst[x] = s;
      } else if (s != 0) {
        // Premultiplied colours do not exceed their alpha, so no byte overflows: 0x80800000 over
        // white gives 0xffff7f7f, still opaque.
        dst[x] = s + ByteMul(dst[x], 255 - (s >> 24));
      }
    }
  }
}

}  // namespace bromwich
