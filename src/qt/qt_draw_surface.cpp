#include "qt/qt_draw_surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "qt/qt_fonts.h"

namespace platform {
namespace {

// 96 dots an inch, so that a point is 4/3 of a pixel as on the program's screens.
constexpr int kDotsPerMeter96 = 3780;
// Beyond this radius in device units a circle that only partly covers the picture is left
// out: the rasteriser's fixed-point coordinates cannot hold it.
constexpr double kLargestPartialRadius = 4.0e6;

QColor ToQColor(core::Rgb c) {
  const core::Rgb l = core::RgbClamped(c.r, c.g, c.b);
  return QColor(l.r, l.g, l.b);
}

// floor(v + 0.5), for v within the range of int (every caller's coordinates are held within
// the picture's margins first): the cut towards zero, one less where that went up.
int Round(double v) {
  const double t = v + 0.5;
  const int i = static_cast<int>(t);
  return i > t ? i - 1 : i;
}

bool Finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Cuts the segment to the rectangle (Liang-Barsky); false when nothing of it lies inside.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const QRectF& r) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - r.left(), r.right() - x1, y1 - r.top(), r.bottom() - y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  const double ax = x1, ay = y1;
  x1 = ax + t0 * dx;
  y1 = ay + t0 * dy;
  x2 = ax + t1 * dx;
  y2 = ay + t1 * dy;
  return true;
}

// The rows of a round dot as wide as the pen: the pixels whose centres lie within half the
// width of the dot's centre, which is the centre of pixel `at` for odd widths and its
// top-left corner for even ones. Width 1 is the pixel. `row` receives (y, first x, last x).
template <typename Row>
void DotRows(QPoint at, int width, Row row) {
  const double r = width / 2.0;
  const double c = width % 2 == 1 ? 0.5 : 0.0;
  const int reach = width / 2 + 1;
  for (int j = -reach; j <= reach; ++j) {
    const double dy = j + 0.5 - c;
    const double room = r * r - dy * dy;
    if (room < 0) continue;
    const double half = std::sqrt(room) + 1e-9;
    const int first = static_cast<int>(std::ceil(-half - 0.5 + c));
    const int last = static_cast<int>(std::floor(half - 0.5 + c));
    if (last >= first) row(at.y() + j, at.x() + first, at.x() + last);
  }
}

// The rows of the dots of the narrower pens, worked out once: (row, first x, last x) about (0, 0).
struct DotRow {
  int y, x1, x2;
};
constexpr int kWidestKeptDot = 64;
const std::vector<DotRow>& KeptDotRows(int width) {
  static const std::vector<std::vector<DotRow>> rows = [] {
    std::vector<std::vector<DotRow>> all(kWidestKeptDot + 1);
    for (int w = 1; w <= kWidestKeptDot; ++w)
      DotRows(QPoint(0, 0), w, [&](int y, int x1, int x2) { all[w].push_back({y, x1, x2}); });
    return all;
  }();
  return rows[width];
}

void DrawDot(QPainter& painter, QPoint at, int width) {
  DotRows(at, width, [&](int y, int x1, int x2) { painter.drawRect(QRect(x1, y, x2 - x1 + 1, 1)); });
}

// The pixels of a picture, for ORing colours into them directly.
struct MergePixels {
  uchar* bits;
  qsizetype bytesPerLine;
  int width, height;
  // ORs `colour` into the pixels x1..x2 of row y, what of them lies on the picture.
  void Row(int y, int x1, int x2, QRgb colour) const {
    if (y < 0 || y >= height) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, width - 1);
    auto* line = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
    for (int x = x1; x <= x2; ++x) line[x] |= colour;
  }
  // ORs `colour` into the pixels y1..y2 of column x.
  void Column(int x, int y1, int y2, QRgb colour) const {
    if (x < 0 || x >= width) return;
    y1 = std::max(y1, 0);
    y2 = std::min(y2, height - 1);
    for (int y = y1; y <= y2; ++y) reinterpret_cast<QRgb*>(bits + y * bytesPerLine)[x] |= colour;
  }
};

// The colour a merged pixel takes, each part held within 0..255.
QRgb MergeColour(core::Rgb c) {
  auto part = [](int v) { return static_cast<QRgb>(v < 0 ? 0 : v > 255 ? 255 : v); };
  return (part(c.r) << 16) | (part(c.g) << 8) | part(c.b);
}

// A picture of `width` by `height` pixels of the window, held at `ratio` device pixels a
// window pixel (2 on a screen scaled to 200 %), so that it is painted at the screen's own
// resolution; its fonts keep their size in window pixels.
QImage NewPicture(int width, int height, core::Rgb back, double ratio) {
  QImage image(std::max(static_cast<int>(std::lround(width * ratio)), 1),
               std::max(static_cast<int>(std::lround(height * ratio)), 1), QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(std::lround(kDotsPerMeter96 * ratio)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(kDotsPerMeter96 * ratio)));
  image.fill(ToQColor(back));
  return image;
}

// A transparent layer over a picture, of its size and resolution.
QImage NewOverlay(const QImage& picture) {
  QImage overlay(picture.size(), QImage::Format_ARGB32_Premultiplied);
  overlay.setDotsPerMeterX(picture.dotsPerMeterX());
  overlay.setDotsPerMeterY(picture.dotsPerMeterY());
  overlay.fill(Qt::transparent);
  return overlay;
}

}  // namespace

QtDrawSurface::QtDrawSurface(int widthPixels, int heightPixels, core::Rgb back, double pixelRatio)
    : kept_(NewPicture(widthPixels, heightPixels, back, pixelRatio > 0 ? pixelRatio : 1)),
      back_(core::RgbClamped(back.r, back.g, back.b)) {
  pixelRatio_ = pixelRatio > 0 ? pixelRatio : 1;
  twipsPerDevice_ = kTwipsPerPixel / pixelRatio_;
  deviceWidth_ = kept_.width();
  deviceHeight_ = kept_.height();
  width_ = deviceWidth_ * twipsPerDevice_;
  height_ = deviceHeight_ * twipsPerDevice_;
  ScaleChanged();
}

QtDrawSurface::QtDrawSurface(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
  deviceWidth_ = std::max(printer_->width(), 1);
  deviceHeight_ = std::max(printer_->height(), 1);
  twipsPerDevice_ = 1440.0 / std::max(printer_->logicalDpiX(), 1);
  width_ = deviceWidth_ * twipsPerDevice_;
  height_ = deviceHeight_ * twipsPerDevice_;
  ScaleChanged();
}

QtDrawSurface::~QtDrawSurface() {
  if (printer_) EndDocument();
  ClosePainter();
}

QPaintDevice* QtDrawSurface::Device() const {
  if (printer_) return printer_.get();
  return const_cast<QImage*>(&kept_);
}

void QtDrawSurface::ClosePainter() {
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  painterDevice_ = nullptr;
}

QPainter* QtDrawSurface::BeginDrawing() {
  if (printer_) {
    if (documentEnded_) return nullptr;
    if (!painter_) {
      painter_ = std::make_unique<QPainter>();
      if (!painter_->begin(printer_.get())) {
        // The destination cannot be written: nothing of this document can be printed.
        painter_.reset();
        documentEnded_ = true;
        return nullptr;
      }
      painterDevice_ = printer_.get();
    } else if (newPagePending_) {
      printer_->newPage();
    }
    newPagePending_ = false;
    pageHasDrawing_ = true;
    return painter_.get();
  }
  FillPendingClear();
  QImage* target = &kept_;
  if (!persistent_) {
    if (transient_.isNull() || transient_.size() != kept_.size()) transient_ = NewOverlay(kept_);
    target = &transient_;
  }
  if (painterDevice_ != target) {
    ClosePainter();
    painter_ = std::make_unique<QPainter>(target);
    painterDevice_ = target;
  }
  return painter_.get();
}

void QtDrawSurface::EndDrawing() {
  if (!changed_ || changeAnnounced_) return;
  changeAnnounced_ = true;
  changed_();
}

void QtDrawSurface::ApplyMode(QPainter& painter, bool shapes) const {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const bool merge = shapes && drawMode_ == DrawMode::Merge && !printer_;
  painter.setCompositionMode(merge ? QPainter::RasterOp_SourceOrDestination : QPainter::CompositionMode_SourceOver);
}

QPointF QtDrawSurface::ToUser(QPointF device) const {
  return {left_ + device.x() / DevicePerUnitX(), top_ + device.y() / DevicePerUnitY()};
}

void QtDrawSurface::ClearPicture(bool keptToo) {
  if (printer_) return;
  ClosePainter();
  if (keptToo) pendingFill_ = ToQColor(back_);
  if (!transient_.isNull()) transient_.fill(Qt::transparent);
  EndDrawing();
}

void QtDrawSurface::Clear() {
  ClearPicture(persistent_);
  currentX_ = currentY_ = 0;
}

void QtDrawSurface::SetScale(double left, double top, double width, double height) {
  // A scale without extent maps nothing; it is refused and the old one stays.
  if (width == 0 || height == 0 || !std::isfinite(left + top + width + height)) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  scaleSet_ = true;
  ScaleChanged();
}

void QtDrawSurface::SetPenWidth(int pixels) {
  penPixels_ = std::max(pixels, 1);
  penWidth_ = pixelRatio_ == 1 ? penPixels_ : std::max(static_cast<int>(std::lround(penPixels_ * pixelRatio_)), 1);
}

void QtDrawSurface::SetFill(bool solid, core::Rgb colour) {
  fillSolid_ = solid;
  fillColour_ = core::RgbClamped(colour.r, colour.g, colour.b);
}

void QtDrawSurface::SetBackColour(core::Rgb colour) {
  back_ = core::RgbClamped(colour.r, colour.g, colour.b);
  ClearPicture(true);
}

void QtDrawSurface::SetPersistent(bool on) {
  if (on == persistent_) return;
  persistent_ = on;
  if (!printer_) ClosePainter();
}

void QtDrawSurface::SetCurrentPosition(double x, double y) {
  currentX_ = x;
  currentY_ = y;
}

void QtDrawSurface::Line(double x1, double y1, double x2, double y2, core::Rgb colour) {
  currentX_ = x2;
  currentY_ = y2;
  if (lineStyle_ == LineStyle::Invisible || !Finite(x1, y1) || !Finite(x2, y2)) return;
  if (MergesNothing(colour)) return;
  const QPointF a = ToDevice(x1, y1), b = ToDevice(x2, y2);
  double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
  const double m = Margin();
  const QRectF area(-m, -m, deviceWidth_ + 2 * m, deviceHeight_ + 2 * m);
  const bool thin = MergesDirectly() && lineStyle_ == LineStyle::Solid && penWidth_ == 1;
  const double left = area.left(), right = area.right(), top = area.top(), bottom = area.bottom();
  auto inside = [=](double x, double y) { return x >= left && x <= right && y >= top && y <= bottom; };
  if (thin && (ax == bx || ay == by) && inside(ax, ay) && inside(bx, by)) {
    // A level or upright line within the margins, as the stars' crosses are: the cut below
    // would leave its ends as they are, first + (second - first) for the second.
    MergeThinLine(QPoint(Round(ax), Round(ay)), QPoint(Round(ax + (bx - ax)), Round(ay + (by - ay))), colour);
    return;
  }
  if (!ClipSegment(ax, ay, bx, by, area)) return;
  const QPoint from(Round(ax), Round(ay)), to(Round(bx), Round(by));
  if (thin && (from.x() == to.x() || from.y() == to.y())) {
    MergeThinLine(from, to, colour);
    return;
  }
  QPainter* p = BeginDrawing();
  if (!p) return;
  ApplyMode(*p, true);
  p->setPen(OutlinePen(colour, Qt::RoundCap, Qt::RoundJoin));
  p->setBrush(Qt::NoBrush);
  p->drawLine(from, to);
  EndDrawing();
}

// A thin level or upright line ORed in pixel by pixel, the pixels the painter would set,
// without its set-up for each line.
void QtDrawSurface::MergeThinLine(QPoint from, QPoint to, core::Rgb colour) {
  const Pixels& direct = DirectPixels();
  const MergePixels pixels{direct.bits, direct.bytesPerLine, deviceWidth_, deviceHeight_};
  if (from.y() == to.y())
    pixels.Row(from.y(), std::min(from.x(), to.x()), std::max(from.x(), to.x()), MergeColour(colour));
  else
    pixels.Column(from.x(), std::min(from.y(), to.y()), std::max(from.y(), to.y()), MergeColour(colour));
  EndDrawing();
}

// The device rectangle of a box given by two corners in user units, held a margin
// beyond the picture so that far coordinates stay drawable.
QRect QtDrawSurface::DeviceRect(double x1, double y1, double x2, double y2) const {
  const double m = Margin();
  auto clamp = [&](QPointF d) {
    return QPoint(Round(std::clamp(d.x(), -m, deviceWidth_ + m)), Round(std::clamp(d.y(), -m, deviceHeight_ + m)));
  };
  return QRect(clamp(ToDevice(x1, y1)), clamp(ToDevice(x2, y2))).normalized();
}

// The pen of lines and outlines. The toolkit dots only thin lines; a wider pen draws a
// dotted style solid.
QPen QtDrawSurface::OutlinePen(core::Rgb colour, Qt::PenCapStyle cap, Qt::PenJoinStyle join) const {
  QPen pen(ToQColor(colour), penWidth_, Qt::SolidLine, cap, join);
  if (lineStyle_ == LineStyle::Dotted && penPixels_ == 1) pen.setStyle(Qt::DotLine);
  return pen;
}

void QtDrawSurface::Box(double x1, double y1, double x2, double y2, core::Rgb colour) {
  currentX_ = x2;
  currentY_ = y2;
  if (!Finite(x1, y1) || !Finite(x2, y2)) return;
  const QRect rect = DeviceRect(x1, y1, x2, y2);
  const bool outline = lineStyle_ != LineStyle::Invisible;
  if (!outline && !fillSolid_) return;
  QPainter* p = BeginDrawing();
  if (!p) return;
  ApplyMode(*p, true);
  if (fillSolid_) {
    p->setPen(Qt::NoPen);
    p->setBrush(ToQColor(fillColour_));
    p->drawRect(rect);
  }
  if (outline) {
    p->setPen(OutlinePen(colour, Qt::SquareCap, Qt::MiterJoin));
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRectF(rect.topLeft(), rect.bottomRight()));
  }
  EndDrawing();
}

void QtDrawSurface::FilledBox(double x1, double y1, double x2, double y2, core::Rgb colour) {
  currentX_ = x2;
  currentY_ = y2;
  if (!Finite(x1, y1) || !Finite(x2, y2)) return;
  const QRect rect = DeviceRect(x1, y1, x2, y2);  // both corners belong to the box
  QPainter* p = BeginDrawing();
  if (!p) return;
  ApplyMode(*p, true);
  p->setPen(Qt::NoPen);
  p->setBrush(ToQColor(colour));
  p->drawRect(rect);
  EndDrawing();
}

void QtDrawSurface::Circle(double x, double y, double radius, core::Rgb colour) {
  currentX_ = x;
  currentY_ = y;
  if (!Finite(x, y) || !std::isfinite(radius)) return;
  const QPointF c = ToDevice(x, y);
  const double r = std::abs(radius * DevicePerUnitX());
  const bool outline = lineStyle_ != LineStyle::Invisible;
  if (!outline && !fillSolid_) return;
  const QRectF device(0, 0, deviceWidth_, deviceHeight_);
  // Nearest and farthest points of the picture from the centre decide what can show.
  const double nx = std::clamp(c.x(), device.left(), device.right()) - c.x();
  const double ny = std::clamp(c.y(), device.top(), device.bottom()) - c.y();
  const double nearest = std::hypot(nx, ny);
  const double fx = std::max(std::abs(c.x() - device.left()), std::abs(c.x() - device.right()));
  const double fy = std::max(std::abs(c.y() - device.top()), std::abs(c.y() - device.bottom()));
  const double farthest = std::hypot(fx, fy);
  const double m = Margin();
  if (nearest > r + m) return;                    // wholly outside the picture
  const bool covers = farthest + m < r;           // the picture lies wholly inside it
  if (covers && !fillSolid_) return;
  if (!covers && r > kLargestPartialRadius) return;
  QPainter* p = BeginDrawing();
  if (!p) return;
  ApplyMode(*p, true);
  if (covers) {
    p->setPen(Qt::NoPen);
    p->setBrush(ToQColor(fillColour_));
    p->drawRect(QRect(0, 0, deviceWidth_, deviceHeight_));
  } else {
    if (outline) {
      p->setPen(OutlinePen(colour, Qt::RoundCap, Qt::RoundJoin));
    } else {
      p->setPen(Qt::NoPen);
    }
    p->setBrush(fillSolid_ ? QBrush(ToQColor(fillColour_)) : QBrush(Qt::NoBrush));
    p->drawEllipse(QPointF(Round(c.x()), Round(c.y())), r, r);
  }
  EndDrawing();
}

void QtDrawSurface::Point(double x, double y, core::Rgb colour) {
  currentX_ = x;
  currentY_ = y;
  if (lineStyle_ == LineStyle::Invisible || !Finite(x, y) || MergesNothing(colour)) return;
  const QPointF d = ToDevice(x, y);
  const double m = Margin();
  if (d.x() < -m || d.y() < -m || d.x() > deviceWidth_ + m || d.y() > deviceHeight_ + m) return;
  if (MergesDirectly()) {
    const Pixels& direct = DirectPixels();
    const MergePixels pixels{direct.bits, direct.bytesPerLine, deviceWidth_, deviceHeight_};
    const QRgb c = MergeColour(colour);
    const int x = Round(d.x()), y = Round(d.y());
    if (penWidth_ <= kWidestKeptDot) {
      for (const DotRow& r : KeptDotRows(penWidth_)) pixels.Row(y + r.y, x + r.x1, x + r.x2, c);
    } else {
      DotRows(QPoint(x, y), penWidth_, [&](int row, int x1, int x2) { pixels.Row(row, x1, x2, c); });
    }
    EndDrawing();
    return;
  }
  QPainter* p = BeginDrawing();
  if (!p) return;
  ApplyMode(*p, true);
  p->setPen(Qt::NoPen);
  p->setBrush(ToQColor(colour));
  if (printer_)
    p->drawEllipse(d, penWidth_ / 2.0, penWidth_ / 2.0);
  else
    DrawDot(*p, QPoint(Round(d.x()), Round(d.y())), penWidth_);
  EndDrawing();
}

void QtDrawSurface::Text(const std::string& text, const std::string& font, double size, bool bold, core::Rgb colour,
                         bool opaque) {
  const double advance = TextWidth(text, font, size, bold);
  const QPointF d = ToDevice(currentX_, currentY_);
  currentX_ += advance;
  if (text.empty() || !Finite(d.x(), d.y())) return;
  const QFont qfont = MapFont(font, size, bold);
  const QFontMetricsF metrics(qfont, Device());
  const QRectF cell(d, QSizeF(metrics.horizontalAdvance(TextInFont(text, font)), metrics.height()));
  if (!cell.intersects(QRectF(0, 0, deviceWidth_, deviceHeight_))) return;
  QPainter* p = BeginDrawing();
  if (!p) return;
  ApplyMode(*p, false);
  if (opaque) p->fillRect(cell, ToQColor(back_));
  p->setFont(qfont);
  p->setPen(ToQColor(colour));
  p->drawText(QPointF(d.x(), d.y() + metrics.ascent()), TextInFont(text, font));
  EndDrawing();
}

double QtDrawSurface::TextWidth(const std::string& text, const std::string& font, double size, bool bold) const {
  const QFontMetricsF metrics(MapFont(font, size, bold), Device());
  return metrics.horizontalAdvance(TextInFont(text, font)) / DevicePerUnitX();
}

double QtDrawSurface::TextHeight(const std::string& font, double size, bool bold) const {
  const QFontMetricsF metrics(MapFont(font, size, bold), Device());
  return metrics.height() / DevicePerUnitY();
}

void QtDrawSurface::Tab(int column, const std::string& font, double size, bool bold) {
  TabPosition(column, left_, ColumnWidth(font, size, bold), TextHeight(font, size, bold), currentX_, currentY_);
}

// The average width of the lowercase letters, as the print tab of the original toolkit
// counts its columns; the font's own "average width" of newer fonts averages every glyph,
// capitals and wide signs too, and would push the columns out by a quarter.
double QtDrawSurface::ColumnWidth(const std::string& font, double size, bool bold) const {
  const QFontMetricsF metrics(MapFont(font, size, bold), Device());
  return metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyz")) / 26 / DevicePerUnitX();
}

void QtDrawSurface::EndPage() {
  if (!printer_ || !pageHasDrawing_) return;
  pageHasDrawing_ = false;
  newPagePending_ = true;
  ++pagesEnded_;
}

int QtDrawSurface::EndDocument() {
  if (!printer_) return 0;
  if (!documentEnded_) {
    if (pageHasDrawing_) ++pagesEnded_;
    pageHasDrawing_ = false;
    documentEnded_ = true;
    // The painter's end writes the document out; its failure is the document's.
    if (painter_ && painter_->isActive() && !painter_->end()) painterEndFailed_ = true;
    ClosePainter();
  }
  if (painterEndFailed_ && outputError_.empty()) outputError_ = "the printer could not finish the document";
  if (finish_) {
    auto finish = std::move(finish_);
    finish_ = nullptr;
    if (!finish(painterEndFailed_ ? 0 : pagesEnded_, outputError_)) pagesEnded_ = 0;
  }
  return painterEndFailed_ || !outputError_.empty() ? 0 : pagesEnded_;
}

void QtDrawSurface::AbandonDocument() {
  if (!printer_ || documentEnded_) return;
  documentEnded_ = true;
  pageHasDrawing_ = false;
  pagesEnded_ = 0;
  if (painter_ && painter_->isActive()) printer_->abort();
  ClosePainter();
  if (finish_) {
    auto finish = std::move(finish_);
    finish_ = nullptr;
    std::string ignored;
    finish(0, ignored);  // no page: the file written beside is removed
  }
}

QImage QtDrawSurface::Picture() {
  if (printer_) return {};
  ClosePainter();
  FillPendingClear();
  direct_ = {};  // the copy handed out shares the pixels
  if (transient_.isNull()) return kept_;
  QImage shown = kept_.copy();
  QPainter p(&shown);
  p.drawImage(0, 0, transient_);
  return shown;
}

void QtDrawSurface::PaintPicture(QPainter& painter, const QRectF& target) {
  if (printer_) return;
  ClosePainter();
  FillPendingClear();
  changeAnnounced_ = false;
  painter.drawImage(target, kept_);
  if (!transient_.isNull()) painter.drawImage(target, transient_);
}

void QtDrawSurface::Resize(int widthPixels, int heightPixels) {
  if (printer_ || (std::lround(widthPixels * pixelRatio_) == kept_.width() &&
                   std::lround(heightPixels * pixelRatio_) == kept_.height()))
    return;
  ClosePainter();
  FillPendingClear();
  QImage grown = NewPicture(widthPixels, heightPixels, back_, pixelRatio_);
  {
    QPainter p(&grown);
    p.drawImage(0, 0, kept_);
  }
  kept_ = grown;
  direct_ = {};
  if (!transient_.isNull()) {
    QImage overlay = NewOverlay(kept_);
    QPainter p(&overlay);
    p.drawImage(0, 0, transient_);
    p.end();
    transient_ = overlay;
  }
  deviceWidth_ = kept_.width();
  deviceHeight_ = kept_.height();
  if (!scaleSet_) {
    width_ = deviceWidth_ * twipsPerDevice_;
    height_ = deviceHeight_ * twipsPerDevice_;
  }
  ScaleChanged();
  EndDrawing();
}

}  // namespace platform
