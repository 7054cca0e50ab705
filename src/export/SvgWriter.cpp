#include "export/SvgWriter.h"

#include <QString>

#include "canvas/CanvasStyle.h"
#include "model/CSvgPaths.h"

namespace svg_writer {
namespace {

QByteArray PathData(const std::vector<CPoint>& points) {
  return QByteArray::fromStdString(CSvgPaths::PathData(points));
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
           QByteArray::number(CSvgPaths::kMiterLimit) + "\">\n";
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
