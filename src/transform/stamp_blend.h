#pragma once
// Puts a small premultiplied stamp (a plotted circle) over an opaque image without a QPainter
// call: the same pixels as QPainter::drawImage draws with an untransformed painter (position
// rounded as Qt rounds it, source-over with Qt's byte arithmetic, clipped to the image), at a
// fraction of the cost per stamp.

#include <QImage>
#include <QPointF>

namespace bromwich {

// True when BlendStamp can draw into image: an opaque RGB32 image at one device pixel per
// logical pixel, and a premultiplied ARGB32 stamp.
bool CanBlendStamp(const QImage& image, const QImage& stamp);

// bits: image.bits(), taken before a painter began on the image.
void BlendStamp(uchar* bits, const QImage& image, const QImage& stamp, QPointF topLeft);

}  // namespace bromwich
