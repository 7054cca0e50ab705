#include "export/SvgWriter.h"

#include <QString>

#include "canvas/CanvasStyle.h"

namespace svg_writer {
namespace {

// The canvas pen: its mitre limit is written out because SVG's default (4)
// differs.
constexpr int kMiterLimit = 10;

void AppendNumber(QByteArray& out, qint64 value) { out += QByteArray::number(value); }

void AppendPoint(QByteArray& out, const CPoint& p) {
  AppendNumber(out, p.x);
  out += ' ';
  AppendNumber(out, p.y);
}

// Only whole segments: the canvas strokes no dangling points either.
QByteArray PathData(const std::vector<CPoint>& points) {
  QByteArray d;
  if (points.empty()) return d;
  d += 'M';
  AppendPoint(d, points[0]);
  for (std::size_t i = 0; i + 3 < points.size(); i += 3) {
    d += " C";
    AppendPoint(d, points[i + 1]);
    d += ' ';
    AppendPoint(d, points[i + 2]);
    d += ' ';
    AppendPoint(d, points[i + 3]);
  }
  return d;
}

QByteArray Colour(QRgb rgb) {
  return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')).toLatin1();
}

// XML 1.0 has no place for most control characters, even escaped.
QByteArray TextContent(const std::string& text) {
  QString clean = QString::fromStdString(text);
  for (QChar& c : clean) {
    if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')) c = QLatin1Char(' ');
  }
  return clean.toHtmlEscaped().toUtf8();
}

}  // namespace

QByteArray Write(std::span<const CFrameLayer> layers, QSize size) {
  const QByteArray w = QByteArray::number(size.width());
  const QByteArray h = QByteArray::number(size.height());
  QByteArray out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
  out += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + Colour(canvas_style::kBackground) + "\"/>\n";
  int number = 0;
  for (const CFrameLayer& layer : layers) {
    ++number;
    out += "<g id=\"layer" + QByteArray::number(number) + "\" fill=\"none\" stroke=\"" +
           Colour(canvas_style::kCurve) + "\" stroke-width=\"" + QByteArray::number(canvas_style::kCurveWidth) +
           "\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\" stroke-miterlimit=\"" +
           QByteArray::number(kMiterLimit) + "\">\n";
    if (!layer.name.empty()) {
      out += "<title>" + TextContent(layer.name) + "</title>\n";
    }
    for (const CBezierPath& path : layer.paths) out += "<path d=\"" + PathData(path.m_points) + "\"/>\n";
    out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}

}  // namespace svg_writer
