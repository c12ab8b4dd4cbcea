// make_icon: draws the program's icon "Starwick.ico", the icon of all its windows, and
// the same icon for the desktop's menus as PNG pictures of each size and an SVG drawing.
//
// A dark blue disc with a white star over a drift line (the path a star takes through a
// still telescope's field) broken by the gap of an occultation. Each size is drawn on its
// own, with pens and margins fitted to it, and all sizes go into one icon file.
//
// Usage: make_icon OUTPUT.ico [ICONS]
//   (the shipped icon is data/Starwick.ico; with ICONS, the desktop icons go to
//   ICONS/hicolor/NxN/apps/starwick.png and ICONS/hicolor/scalable/apps/starwick.svg,
//   shipped as data/desktop/icons)
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>
#include <cmath>
#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128};
constexpr double kPi = 3.141592653589793;

// The shape of the icon at one size, in pixels: the drawing of each size and the SVG
// drawing are made from it.
struct Shape {
  double size = 0;
  QPointF centre;
  double radius = 0;
  double borderWidth = 0;  // 0: no border (the small sizes)
  QPointF skyLight;        // centre of the sky's gradient, lighter there
  double skyRadius = 0;
  double lineY = 0, lineLeft = 0, gapLeft = 0, gapRight = 0, lineRight = 0, lineWidth = 0;
  std::array<QPointF, 10> star;  // the star's corners, outer and inner in turn
};

const QColor kSkyLight(44, 78, 156), kSkyDark(8, 18, 56), kBorder(120, 150, 210), kDrift(0, 210, 210);

Shape ShapeFor(int size) {
  Shape sh;
  const double s = sh.size = size;
  sh.centre = QPointF(s / 2, s / 2);
  sh.radius = s / 2 - (size <= 16 ? 0.25 : 0.5);
  sh.borderWidth = size >= 32 ? s / 48.0 : 0;
  sh.skyLight = QPointF(s * 0.42, s * 0.32);
  sh.skyRadius = sh.radius * 1.25;

  // The drift line, broken by the occultation's gap below the star.
  sh.lineY = s * 0.72;
  const double dy = sh.lineY - sh.centre.y();
  const double halfChord = std::sqrt(sh.radius * sh.radius - dy * dy) - s * 0.06;
  const double gap = std::max(1.5, s * 0.07);
  sh.lineLeft = sh.centre.x() - halfChord;
  sh.gapLeft = sh.centre.x() - gap;
  sh.gapRight = sh.centre.x() + gap;
  sh.lineRight = sh.centre.x() + halfChord;
  sh.lineWidth = std::max(1.25, s / 14.0);

  const double outer = s * (size <= 16 ? 0.30 : 0.27), inner = outer * 0.45;
  const QPointF starCentre(s / 2, s * 0.42);
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 == 0 ? outer : inner;
    const double a = -kPi / 2 + k * kPi / 5;
    sh.star[k] = QPointF(starCentre.x() + r * std::cos(a), starCentre.y() + r * std::sin(a));
  }
  return sh;
}

QImage DrawIcon(int size) {
  const Shape sh = ShapeFor(size);
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);

  QRadialGradient sky(sh.skyLight, sh.skyRadius);
  sky.setColorAt(0.0, kSkyLight);
  sky.setColorAt(1.0, kSkyDark);
  p.setPen(sh.borderWidth > 0 ? QPen(kBorder, sh.borderWidth) : Qt::NoPen);
  p.setBrush(sky);
  p.drawEllipse(sh.centre, sh.radius, sh.radius);

  p.setPen(QPen(kDrift, sh.lineWidth, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(sh.lineLeft, sh.lineY), QPointF(sh.gapLeft, sh.lineY));
  p.drawLine(QPointF(sh.gapRight, sh.lineY), QPointF(sh.lineRight, sh.lineY));

  QPainterPath star;
  star.moveTo(sh.star[0]);
  for (int k = 1; k < 10; ++k) star.lineTo(sh.star[k]);
  star.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(star);
  return image;
}

// The icon as an SVG drawing, from the shape of the largest size.
QByteArray SvgIcon(int size) {
  const Shape sh = ShapeFor(size);
  auto n = [](double v) { return QByteArray::number(v, 'f', 2); };
  auto colour = [](const QColor& c) { return c.name().toLatin1(); };
  QByteArray star;
  for (const QPointF& p : sh.star) star += (star.isEmpty() ? "" : " ") + n(p.x()) + "," + n(p.y());
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(sh.size) + "\" height=\"" + n(sh.size) +
         "\" viewBox=\"0 0 " + n(sh.size) + " " + n(sh.size) + "\">\n" +
         "  <defs>\n    <radialGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" cx=\"" + n(sh.skyLight.x()) +
         "\" cy=\"" + n(sh.skyLight.y()) + "\" r=\"" + n(sh.skyRadius) + "\">\n" +
         "      <stop offset=\"0\" stop-color=\"" + colour(kSkyLight) + "\"/>\n" +
         "      <stop offset=\"1\" stop-color=\"" + colour(kSkyDark) + "\"/>\n    </radialGradient>\n  </defs>\n" +
         "  <circle cx=\"" + n(sh.centre.x()) + "\" cy=\"" + n(sh.centre.y()) + "\" r=\"" + n(sh.radius) +
         "\" fill=\"url(#sky)\" stroke=\"" + colour(kBorder) + "\" stroke-width=\"" + n(sh.borderWidth) + "\"/>\n" +
         "  <g stroke=\"" + colour(kDrift) + "\" stroke-width=\"" + n(sh.lineWidth) + "\" stroke-linecap=\"round\">\n" +
         "    <line x1=\"" + n(sh.lineLeft) + "\" y1=\"" + n(sh.lineY) + "\" x2=\"" + n(sh.gapLeft) + "\" y2=\"" +
         n(sh.lineY) + "\"/>\n" + "    <line x1=\"" + n(sh.gapRight) + "\" y1=\"" + n(sh.lineY) + "\" x2=\"" +
         n(sh.lineRight) + "\" y2=\"" + n(sh.lineY) + "\"/>\n  </g>\n" + "  <polygon points=\"" + star +
         "\" fill=\"#ffffff\"/>\n</svg>\n";
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size()) return true;
  std::fprintf(stderr, "make_icon: cannot write %s\n", qPrintable(path));
  return false;
}

// The desktop icons: a PNG picture of each size and the SVG drawing, in the layout of
// the freedesktop icon theme "hicolor".
bool WriteDesktopIcons(const QString& dir) {
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString name = QString("%1/hicolor/%2x%2/apps/starwick.png").arg(dir).arg(size);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!DrawIcon(size).save(&buffer, "png") || !WriteFile(name, png)) return false;
  }
  return WriteFile(dir + "/hicolor/scalable/apps/starwick.svg", SvgIcon(256));
}

// One icon file holding a single image, as Qt's icon writer makes it.
QByteArray SingleIcon(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "ico");
  if (!writer.write(image)) {
    std::fprintf(stderr, "make_icon: cannot write an icon image: %s\n", qPrintable(writer.errorString()));
    return {};
  }
  return bytes;
}

// Clears the padding at the end of each row of an icon image's transparency mask, which
// the writer leaves as it finds it, so that the same drawing always gives the same file.
void ClearMaskPadding(QByteArray& image, int size) {
  if (image.size() < 40) return;
  const quint32 header = qFromLittleEndian<quint32>(image.constData());
  const quint16 bits = qFromLittleEndian<quint16>(image.constData() + 14);
  if (bits != 32 && bits != 24) return;  // images with a palette are not made here
  const qsizetype colourRow = ((size * bits + 31) / 32) * 4;
  const qsizetype maskRow = ((size + 31) / 32) * 4;
  const qsizetype maskAt = header + colourRow * size;
  if (maskAt + maskRow * size > image.size()) return;
  for (int row = 0; row < size; ++row)
    for (qsizetype k = (size + 7) / 8; k < maskRow; ++k) image[maskAt + row * maskRow + k] = 0;
}

// Joins single-image icon files into one: a header, one directory entry per image, then
// the images' data.
QByteArray JoinIcons(const std::vector<QByteArray>& singles, const std::vector<int>& sizes) {
  constexpr int kHeader = 6, kEntry = 16;
  QByteArray out(kHeader + kEntry * static_cast<int>(singles.size()), '\0');
  auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, out.data() + at); };
  auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, out.data() + at); };
  put16(0, 0);
  put16(2, 1);
  put16(4, static_cast<quint16>(singles.size()));
  for (std::size_t k = 0; k < singles.size(); ++k) {
    const QByteArray& single = singles[k];
    const int entryAt = kHeader + kEntry * static_cast<int>(k);
    const quint32 length = qFromLittleEndian<quint32>(single.constData() + kHeader + 8);
    const quint32 offset = qFromLittleEndian<quint32>(single.constData() + kHeader + 12);
    out.replace(entryAt, kEntry, single.mid(kHeader, kEntry));
    put32(entryAt + 12, static_cast<quint32>(out.size()));
    QByteArray image = single.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(length));
    ClearMaskPadding(image, sizes[k]);
    out.append(image);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: make_icon OUTPUT.ico [ICONS]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  std::vector<QByteArray> singles;
  std::vector<int> sizes;
  for (int size : kSizes) {
    QByteArray single = SingleIcon(DrawIcon(size));
    if (single.size() < 22) return 1;
    singles.push_back(single);
    sizes.push_back(size);
  }
  const QByteArray icon = JoinIcons(singles, sizes);

  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::WriteOnly) || file.write(icon) != icon.size()) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  file.close();

  QImageReader check(QString::fromLocal8Bit(argv[1]), "ico");
  if (check.imageCount() != static_cast<int>(singles.size())) {
    std::fprintf(stderr, "make_icon: %s does not read back with %zu images\n", argv[1], singles.size());
    return 1;
  }
  std::printf("%s: %zu sizes, %lld bytes\n", argv[1], singles.size(), static_cast<long long>(icon.size()));
  if (argc == 3 && !WriteDesktopIcons(QString::fromLocal8Bit(argv[2]))) return 1;
  return 0;
}
