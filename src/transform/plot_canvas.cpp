/*
 * Shows a growing list of plot primitives and lets the user zoom and pan it. The picture is kept
 * in an image of the widget's size in device pixels, so a repaint adds only the primitives that
 * arrived since the last one. Two scales are held: designScale_, for which the picture is laid
 * out, and scale_, the view that wheel and drag change. The overlay is drawn afresh over that
 * image at each paint and never enters it. PaintTo and RenderImage bypass the image and draw the
 * same lists at a size of the caller's choice.
 */
#include "transform/plot_canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRubberBand>
#include <QWheelEvent>
#include <cmath>

#include "transform/core/plot_view.h"
#include "transform/stamp_blend.h"

namespace bromwich {

namespace {

QColor ToQColor(PlotColor c) { return QColor(c.red, c.green, c.blue); }

// Exact comparison is enough: an unzoomed view is a copy of the design scale, not a result of
// arithmetic.
bool SameScale(const PlotScale& a, const PlotScale& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Primitives drawn by a painter on an area of `size` in `scale`; grid primitives left out when
// `withGrid` is false. Circle radii are in units of the design's x (`designWidth`), so points keep
// their size in a zoomed view.
void PaintList(QPainter& painter, const std::vector<PlotPrimitive>& primitives,
               const PlotScale& scale, double designWidth, const QSizeF& size, const QFont& font,
               bool withGrid) {
  const auto at = [&](double x, double y) {
    const PixelPoint p = PlotToPixel(scale, x, y, size.width(), size.height());
    return QPointF(p.x, p.y);
  };
  // Pixels per unit of x: 800 pixels over a design width of 4 give 200, so a radius of 0.02
  // becomes 4 pixels. fabs keeps radii positive on an axis that runs backwards.
  const double unitsPerX = size.width() / std::fabs(designWidth);
  // Measured for the painter's device, whose resolution may differ from the screen's.
  const QFontMetricsF metrics(font, painter.device());
  painter.setFont(font);
  painter.setBrush(Qt::NoBrush);
  for (const PlotPrimitive& p : primitives) {
    if (p.grid && !withGrid) continue;
    painter.setPen(QPen(ToQColor(p.color), p.lineWidth));
    switch (p.kind) {
      case PrimitiveKind::Circle: {
        const double r = std::max(p.radius * unitsPerX, 1.0);
        painter.drawEllipse(at(p.x, p.y), r, r);
        break;
      }
      case PrimitiveKind::Line:
        painter.drawLine(at(p.x, p.y), at(p.x2, p.y2));
        break;
      case PrimitiveKind::Label: {
        const QPointF base = at(p.x, p.y);
        // drawText takes the baseline, so the ascent is added to hang the text below its point.
        // With ascent 12 and height 16, textLine 2 puts the baseline 44 pixels down.
        painter.drawText(
            QPointF(base.x(), base.y() + metrics.ascent() + p.textLine * metrics.height()),
            QString::fromStdString(p.text));
        break;
      }
    }
  }
}

}  // namespace

PlotCanvas::PlotCanvas(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt reports moves only while a button is held, and onPointerMove would miss
  // plain hovering.
  setMouseTracking(true);
  setMinimumSize(320, 240);
  // Qt no longer erases the background before a paint, so paintEvent has to cover the whole
  // exposed area; the cached image does.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Changes the design scale and the view together, which ends any zoom.
void PlotCanvas::SetScale(const PlotScale& scale) {
  designScale_ = scale;
  SetView(scale);
}

void PlotCanvas::SetView(const PlotScale& view) {
  scale_ = view;
  cachedClears_ = ~std::uint64_t{0};  // repaint everything at the new scale
  update();
  // A position reported earlier was worked out with the old scale and no longer holds.
  if (onPointerGone) onPointerGone();
  if (onViewChanged) onViewChanged();
}

bool PlotCanvas::Zoomed() const { return !SameScale(scale_, designScale_); }

void PlotCanvas::ZoomToPixels(const QPointF& from, const QPointF& to) {
  // Both corners are converted before SetView replaces the scale they were picked in.
  const QPointF a = ToPlot(from), b = ToPlot(to);
  const PlotScale view = ZoomToRectangle(scale_, a.x(), a.y(), b.x(), b.y());
  // A view outside the permitted range is ignored and the present one stays.
  if (WithinZoomRange(view, designScale_)) SetView(view);
}

void PlotCanvas::SetHorizontalScale(double left, double width) {
  // Starts from the design scale, not the view, so a zoomed axis does not leak into the new
  // design.
  PlotScale s = designScale_;
  s.left = left;
  s.width = width;
  SetScale(s);
}

void PlotCanvas::SetVerticalScale(double top, double height) {
  PlotScale s = designScale_;
  s.top = top;
  s.height = height;
  SetScale(s);
}

void PlotCanvas::ClearPicture() {
  picture_.Clear();
  update();
  if (onPointerGone) onPointerGone();
}

// Folds many calls into one repaint: paintEvent clears the flag and draws up to the end of the
// list, so primitives added in between are included.
void PlotCanvas::ShowNewPrimitives() {
  if (updatePending_) return;
  updatePending_ = true;
  update();
}

QPointF PlotCanvas::ToPixel(double x, double y) const {
  const PixelPoint p = PlotToPixel(scale_, x, y, width(), height());
  return {p.x, p.y};
}

QPointF PlotCanvas::ToPlot(const QPointF& pixel) const {
  const PixelPoint p = PixelToPlot(scale_, pixel.x(), pixel.y(), width(), height());
  return {p.x, p.y};
}

QSizeF PlotCanvas::ToPlotSize(const QSizeF& pixels) const {
  return {std::fabs(pixels.width() * scale_.width / width()),
          std::fabs(pixels.height() * scale_.height / height())};
}

const QImage& PlotCanvas::CircleStamp(const PlotPrimitive& circle, double radiusPx, qreal dpr) {
  // Radii are rounded to quarter device pixels so that nearly equal circles share a stamp: 3.1 at
  // a ratio of 2 gives 24.8, rounded to 25.
  const auto quarterPixels = static_cast<quint64>(std::lround(radiusPx * dpr * 4));
  // Colour takes the low 24 bits, the line width starts at bit 24 and the radius at bit 40, so a
  // width has to stay below 65536 to keep out of the radius.
  const quint64 key = (quarterPixels << 40) | (static_cast<quint64>(circle.lineWidth) << 24) |
                      (quint64{circle.color.red} << 16) | (quint64{circle.color.green} << 8) |
                      circle.color.blue;
  auto found = stamps_.constFind(key);
  if (found != stamps_.constEnd()) return *found;
  // Taken back from the rounded key (25 gives 3.125), so the stamp does not depend on which circle
  // asked first.
  const double r = static_cast<double>(quarterPixels) / 4 / dpr;  // logical pixels
  // Room for the diameter, the pen and a margin of 2, in device pixels: r = 3.125, width 1 and
  // ratio 2 give 18.5, so 19.
  const int side = static_cast<int>(std::ceil((2 * r + circle.lineWidth + 2) * dpr));
  QImage stamp(side, side, QImage::Format_ARGB32_Premultiplied);
  stamp.fill(Qt::transparent);
  // Set before the painter is opened, which then works in logical pixels like r and centre.
  stamp.setDevicePixelRatio(dpr);
  QPainter painter(&stamp);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(ToQColor(circle.color), circle.lineWidth));
  const double centre = side / dpr / 2;
  painter.drawEllipse(QPointF(centre, centre), r, r);
  return *stamps_.insert(key, stamp);
}

// Draws the primitives from index `from` to the end over what the image already holds; paintEvent
// relies on this to extend its cache.
void PlotCanvas::PaintPrimitives(QImage& image, std::size_t from) {
  // Circles are put straight into the image's memory where that gives Qt's pixels.
  uchar* bits = image.format() == QImage::Format_RGB32 ? image.bits() : nullptr;
  QPainter painter(&image);  // lines are horizontal or vertical: crisp without antialiasing
  // bits was taken before the painter opened; if the image's memory has moved since, the pointer
  // is stale and drawImage is used instead. constBits is used because it never detaches the image
  // itself.
  if (image.constBits() != bits) bits = nullptr;
  painter.setBrush(Qt::NoBrush);
  const auto& primitives = picture_.Primitives();
  // Uses the design width, so that zooming spreads the points without enlarging them.
  const double pixelsPerX = width() / std::fabs(designScale_.width);
  const QFontMetricsF metrics(font());
  PlotColor penColor = kPlotBlack;
  int penWidth = 1;
  painter.setPen(QPen(ToQColor(penColor), penWidth));
  const bool withGrid = !Zoomed();
  for (std::size_t i = from; i < primitives.size(); ++i) {
    const PlotPrimitive& p = primitives[i];
    if (p.grid && !withGrid) continue;
    // The pen is changed only when colour or width differs from the last one set. Circles are left
    // out because their stamps already contain their own pen.
    if (p.kind != PrimitiveKind::Circle && (p.color != penColor || p.lineWidth != penWidth)) {
      penColor = p.color;
      penWidth = p.lineWidth;
      painter.setPen(QPen(ToQColor(penColor), penWidth));
    }
    const QPointF at = ToPixel(p.x, p.y);
    switch (p.kind) {
      case PrimitiveKind::Circle: {
        const QImage& stamp =
            CircleStamp(p, std::max(p.radius * pixelsPerX, 1.0), image.devicePixelRatio());
        const double half = stamp.width() / image.devicePixelRatio() / 2;
        const QPointF topLeft(at.x() - half, at.y() - half);
        if (bits != nullptr && CanBlendStamp(image, stamp)) {
          BlendStamp(bits, image, stamp, topLeft);
        } else {
          painter.drawImage(topLeft, stamp);
        }
        break;
      }
      case PrimitiveKind::Line:
        painter.drawLine(at, ToPixel(p.x2, p.y2));
        break;
      case PrimitiveKind::Label: {
        const QPointF baseline(at.x(), at.y() + metrics.ascent() + p.textLine * metrics.height());
        painter.drawText(baseline, QString::fromStdString(p.text));
        break;
      }
    }
  }
}

void PlotCanvas::PaintTo(QPainter& painter, const QSizeF& size) const {
  painter.fillRect(QRectF(QPointF(0, 0), size), BackColor());
  PaintList(painter, picture_.Primitives(), scale_, designScale_.width, size, font(), !Zoomed());
  // The overlay is left out while there is no picture for it to lie on.
  if (!picture_.Primitives().empty()) {
    PaintList(painter, overlay_.Primitives(), scale_, designScale_.width, size, font(), true);
  }
}

QImage PlotCanvas::RenderImage(const QSize& pixels) const {
  QImage image(pixels, QImage::Format_RGB32);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintTo(painter, QSizeF(pixels));
  return image;
}

void PlotCanvas::paintEvent(QPaintEvent* event) {
  // Cleared first, so the next ShowNewPrimitives can schedule a paint again.
  updatePending_ = false;
  const qreal dpr = devicePixelRatioF();
  const QSize pixels = (QSizeF(size()) * dpr).toSize();
  const auto& primitives = picture_.Primitives();
  // Starts over when the widget's pixel size changed, when the picture was cleared or SetView
  // spoiled the count, or when the list is shorter than what was already drawn.
  if (cache_.size() != pixels || cachedClears_ != picture_.ClearCount() ||
      cachedCount_ > primitives.size()) {
    if (cache_.size() != pixels) {
      cache_ = QImage(pixels, QImage::Format_RGB32);  // opaque: copied, not blended, to the screen
    }
    cache_.setDevicePixelRatio(dpr);
    cache_.fill(BackColor());  // a cleared picture reuses the image it had
    cachedCount_ = 0;
    cachedClears_ = picture_.ClearCount();
  }
  // With 500 primitives drawn and 520 in the list, only indices 500 to 519 are painted.
  if (cachedCount_ < primitives.size()) {
    PaintPrimitives(cache_, cachedCount_);
    cachedCount_ = primitives.size();
  }
  QPainter painter(this);
  const QRect area = event->rect();
  // The target is in logical pixels and the source in image pixels: at a ratio of 2, an area at
  // (10, 20) is read from (20, 40).
  painter.drawImage(area, cache_, QRectF(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr));
  if (!overlay_.Primitives().empty() && !primitives.empty()) {
    painter.setRenderHint(QPainter::Antialiasing);
    PaintList(painter, overlay_.Primitives(), scale_, designScale_.width, QSizeF(size()), font(),
              true);
  }
}

// The picture looks the same enabled or disabled (the main window is disabled during every
// generation), so that change needs no repaint.
void PlotCanvas::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) return;
  QWidget::changeEvent(event);
}

void PlotCanvas::leaveEvent(QEvent* event) {
  if (onPointerGone) onPointerGone();
  QWidget::leaveEvent(event);
}

void PlotCanvas::resizeEvent(QResizeEvent* event) {
  // The same pixel maps to another plot point once the size changes; the cached image is renewed
  // by the size check in paintEvent.
  if (onPointerGone) onPointerGone();
  QWidget::resizeEvent(event);
}

void PlotCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragFrom_ = event->position();
    // The view at the press is kept because every pan step is computed from it.
    dragView_ = scale_;
    drag_ = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier) ? Drag::Rectangle
                                                                           : Drag::Pan;
    if (drag_ == Drag::Rectangle) {
      // Created on first use and then reused; as a child of this widget it is deleted by Qt.
      if (band_ == nullptr) band_ = new QRubberBand(QRubberBand::Rectangle, this);
      band_->setGeometry(QRect(dragFrom_.toPoint(), QSize()));
      band_->show();
    }
  }
  QWidget::mousePressEvent(event);
}

void PlotCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    drag_ = Drag::None;
    RestoreDesignScale();
  }
  QWidget::mouseDoubleClickEvent(event);
}

void PlotCanvas::wheelEvent(QWheelEvent* event) {
  // One notch of a usual wheel is 120 units. A step up gives the factor 0.8 and a step down 1.25,
  // so the two cancel; finer devices give fractions of a step.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps != 0) {
    const QPointF at = ToPlot(event->position());
    const PlotScale view = ZoomAbout(scale_, at.x(), at.y(), std::pow(0.8, steps));
    if (WithinZoomRange(view, designScale_)) SetView(view);
  }
  event->accept();
}

void PlotCanvas::mouseMoveEvent(QMouseEvent* event) {
  if (drag_ == Drag::Pan && (event->buttons() & Qt::LeftButton)) {
    const QPointF moved = event->position() - dragFrom_;
    // Shorter movements count as the jitter of a click and leave the view alone.
    if (moved.manhattanLength() >= 3) {
      // Negative because the picture follows the pointer: 80 pixels to the right on an 800 pixel
      // widget with width 4 move the view by -0.4. Measured from the press, so rounding does not
      // build up over many moves.
      SetView(Pan(dragView_, -moved.x() * dragView_.width / width(),
                  -moved.y() * dragView_.height / height()));
    }
  } else if (drag_ == Drag::Rectangle && band_ != nullptr) {
    // Normalized because the pointer may go up or left of the starting corner.
    band_->setGeometry(QRect(dragFrom_.toPoint(), event->position().toPoint()).normalized());
  }
  if (onPointerMove) {
    // Converted after the pan above, so the reported position belongs to the new view.
    const QPointF p = ToPlot(event->position());
    onPointerMove(p.x(), p.y());
  }
  QWidget::mouseMoveEvent(event);
}

void PlotCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    if (drag_ == Drag::Rectangle) {
      // band_ exists here: the press that sets Drag::Rectangle also creates it.
      band_->hide();
      // A drag of under 4 pixels is taken as a click, which would otherwise zoom into a tiny
      // rectangle.
      if ((event->position() - dragFrom_).manhattanLength() >= 4) {
        ZoomToPixels(dragFrom_, event->position());
      }
    }
    drag_ = Drag::None;
  }
  if (event->button() == Qt::RightButton && onRightRelease) onRightRelease();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace bromwich
