// make_icon: draws the program's icon "Starwick.ico", the icon of all its windows.
//
// A dark blue disc with a white star over a drift line (the path a star takes through a
// still telescope's field) broken by the gap of an occultation. Each size is drawn on its
// own, with pens and margins fitted to it, and all sizes go into one icon file.
//
// Usage: make_icon OUTPUT.ico        (the shipped icon is data/Starwick.ico)
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128};
constexpr double kPi = 3.141592653589793;

QPainterPath StarPath(QPointF centre, double outer, double inner) {
  QPainterPath path;
  for (int k = 0; k < 10; ++k) {
    const double r = k % 2 == 0 ? outer : inner;
    const double a = -kPi / 2 + k * kPi / 5;
    const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
    if (k == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

QImage DrawIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  const double s = size;
  const QPointF centre(s / 2, s / 2);
  const double radius = s / 2 - (size <= 16 ? 0.25 : 0.5);

  // The sky: a disc, lighter towards the top.
  QRadialGradient sky(QPointF(s * 0.42, s * 0.32), radius * 1.25);
  sky.setColorAt(0.0, QColor(44, 78, 156));
  sky.setColorAt(1.0, QColor(8, 18, 56));
  p.setPen(size >= 32 ? QPen(QColor(120, 150, 210), s / 48.0) : Qt::NoPen);
  p.setBrush(sky);
  p.drawEllipse(centre, radius, radius);

  // The drift line, broken by the occultation's gap below the star.
  const double lineY = s * 0.72;
  const double halfChord = std::sqrt(radius * radius - (lineY - centre.y()) * (lineY - centre.y())) - s * 0.06;
  const double gap = std::max(1.5, s * 0.07);
  QPen drift(QColor(0, 210, 210), std::max(1.25, s / 14.0), Qt::SolidLine, Qt::RoundCap);
  p.setPen(drift);
  p.drawLine(QPointF(centre.x() - halfChord, lineY), QPointF(centre.x() - gap, lineY));
  p.drawLine(QPointF(centre.x() + gap, lineY), QPointF(centre.x() + halfChord, lineY));

  // The star.
  const double outer = s * (size <= 16 ? 0.30 : 0.27);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawPath(StarPath(QPointF(s / 2, s * 0.42), outer, outer * 0.45));
  return image;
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
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUTPUT.ico\n");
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
  return 0;
}
