#include "export/SvgWriter.h"

#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "canvas/CanvasStyle.h"

namespace svg_writer {
namespace {

struct Bounds {
  std::int64_t left = std::numeric_limits<std::int64_t>::max();
  std::int64_t top = std::numeric_limits<std::int64_t>::max();
  std::int64_t right = std::numeric_limits<std::int64_t>::min();
  std::int64_t bottom = std::numeric_limits<std::int64_t>::min();

  bool Empty() const { return left > right; }
};

Bounds BoundsOf(const std::vector<CBezierPath>& paths) {
  Bounds bounds;
  for (const CBezierPath& path : paths) {
    for (const CPoint point : path.m_points) {
      bounds.left = std::min<std::int64_t>(bounds.left, point.x);
      bounds.top = std::min<std::int64_t>(bounds.top, point.y);
      bounds.right = std::max<std::int64_t>(bounds.right, point.x);
      bounds.bottom = std::max<std::int64_t>(bounds.bottom, point.y);
    }
  }
  return bounds;
}

void AppendPoint(QString& out, CPoint point) {
  out += QString::number(point.x);
  out += QLatin1Char(' ');
  out += QString::number(point.y);
}

QString Colour(QRgb rgb) { return QStringLiteral("#%1").arg(rgb & 0xFFFFFFu, 6, 16, QLatin1Char('0')); }

// XML 1.0 has no place for most control characters, even escaped.
QString TextContent(const std::string& text) {
  QString clean = QString::fromStdString(text);
  for (QChar& c : clean) {
    if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')) c = QLatin1Char(' ');
  }
  return clean;
}

// The XML declaration and the <svg> element, left open, showing the view box
// at its size in drawing units. One element a line, unindented, so that a
// large drawing's file stays small and reads line by line.
void StartSvg(QXmlStreamWriter& xml, std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height) {
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(0);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("svg"));
  xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
  xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
  xml.writeAttribute(QStringLiteral("width"), QString::number(width));
  xml.writeAttribute(QStringLiteral("height"), QString::number(height));
  xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("%1 %2 %3 %4").arg(x).arg(y).arg(width).arg(height));
}

QString Colour(const Rgba& colour) { return Colour(qRgb(colour.r, colour.g, colour.b)); }

// An alpha of 8 bits as a fraction; three digits tell every value apart.
QString Opacity(std::uint8_t alpha) { return QString::number(alpha / 255.0, 'g', 3); }

struct Attribute {
  QString name;
  QString value;
  friend bool operator==(const Attribute&, const Attribute&) = default;
};

// A style's fill and stroke as SVG presentation attributes. A colour of no
// alpha paints nothing, and is written as none like an absent one.
std::vector<Attribute> PaintOf(const PathStyle& style) {
  std::vector<Attribute> paint;
  if (style.HasFill()) {
    paint.push_back({QStringLiteral("fill"), Colour(*style.fill)});
    if (!style.fill->IsOpaque()) paint.push_back({QStringLiteral("fill-opacity"), Opacity(style.fill->a)});
  } else {
    paint.push_back({QStringLiteral("fill"), QStringLiteral("none")});
  }
  if (style.HasStroke()) {
    paint.push_back({QStringLiteral("stroke"), Colour(style.stroke)});
    if (!style.stroke.IsOpaque()) paint.push_back({QStringLiteral("stroke-opacity"), Opacity(style.stroke.a)});
    paint.push_back({QStringLiteral("stroke-width"), QString::number(style.Width())});
  } else {
    paint.push_back({QStringLiteral("stroke"), QStringLiteral("none")});
  }
  return paint;
}

// The style's paint and the canvas's pen ends and joins, as attributes of
// the element being written.
void WriteStroke(QXmlStreamWriter& xml, const PathStyle& style) {
  for (const Attribute& attribute : PaintOf(style)) xml.writeAttribute(attribute.name, attribute.value);
  xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("butt"));
  xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("miter"));
  xml.writeAttribute(QStringLiteral("stroke-miterlimit"), QString::number(canvas_style::kMiterLimit));
}

// Within a group that carries the default style, a path says only how its
// own style differs, so that a drawing of default paths stays as small as
// it always was.
void WriteStyleWithin(QXmlStreamWriter& xml, const PathStyle& style) {
  const std::vector<Attribute> inherited = PaintOf(PathStyle{});
  for (const Attribute& attribute : PaintOf(style)) {
    if (std::find(inherited.begin(), inherited.end(), attribute) == inherited.end()) {
      xml.writeAttribute(attribute.name, attribute.value);
    }
  }
}

void WritePath(QXmlStreamWriter& xml, const CBezierPath& path) {
  xml.writeEmptyElement(QStringLiteral("path"));
  xml.writeAttribute(QStringLiteral("d"), PathData(path.m_points, path.m_style.closed));
}

// Half the widest stroke, in whole units, so that a view box grown by it
// holds every stroke's edge.
std::int64_t StrokeMargin(const std::vector<CBezierPath>& paths) {
  std::int32_t widest = 0;
  for (const CBezierPath& path : paths) {
    if (path.m_style.HasStroke()) widest = std::max(widest, path.m_style.widthMilli);
  }
  constexpr std::int32_t kTwice = 2 * PathStyle::kWidthScale;
  return (widest + kTwice - 1) / kTwice;
}

}  // namespace

QString PathData(const std::vector<CPoint>& points, bool closed) {
  QString data;
  if (points.empty()) return data;
  data += QLatin1String("M ");
  AppendPoint(data, points[0]);
  // Only whole segments: the canvas strokes no dangling points either.
  for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
    data += i == 1 ? QLatin1String(" C ") : QLatin1String(" ");
    AppendPoint(data, points[i]);
    data += QLatin1Char(' ');
    AppendPoint(data, points[i + 1]);
    data += QLatin1Char(' ');
    AppendPoint(data, points[i + 2]);
  }
  if (closed) data += QLatin1String(" Z");
  return data;
}

QByteArray Write(std::span<const CFrameLayer> layers, QSize size, QRgb background) {
  QByteArray out;
  QXmlStreamWriter xml(&out);
  StartSvg(xml, 0, 0, size.width(), size.height());
  xml.writeEmptyElement(QStringLiteral("rect"));
  xml.writeAttribute(QStringLiteral("width"), QString::number(size.width()));
  xml.writeAttribute(QStringLiteral("height"), QString::number(size.height()));
  xml.writeAttribute(QStringLiteral("fill"), Colour(background));
  int number = 0;
  for (const CFrameLayer& layer : layers) {
    // A hidden layer is left out, but keeps its number, so that a layer's id
    // does not depend on which others are shown.
    ++number;
    if (!layer.visible) continue;
    xml.writeStartElement(QStringLiteral("g"));
    xml.writeAttribute(QStringLiteral("id"), QStringLiteral("layer%1").arg(number));
    if (layer.opacity < CLayer::kOpaque) {
      xml.writeAttribute(QStringLiteral("opacity"),
                         QString::number(layer.opacity / static_cast<double>(CLayer::kOpaque)));
    }
    WriteStroke(xml, PathStyle{});
    if (!layer.name.empty()) xml.writeTextElement(QStringLiteral("title"), TextContent(layer.name));
    for (const CBezierPath& path : layer.paths) {
      WritePath(xml, path);
      WriteStyleWithin(xml, path.m_style);
    }
    xml.writeEndElement();
  }
  xml.writeEndDocument();
  return out;
}

QByteArray WritePaths(const std::vector<CBezierPath>& paths) {
  Bounds bounds = BoundsOf(paths);
  if (bounds.Empty()) bounds = Bounds{0, 0, 0, 0};
  const std::int64_t margin = StrokeMargin(paths);
  QByteArray out;
  QXmlStreamWriter xml(&out);
  StartSvg(xml, bounds.left - margin, bounds.top - margin, bounds.right - bounds.left + 2 * margin,
           bounds.bottom - bounds.top + 2 * margin);
  for (const CBezierPath& path : paths) {
    if (path.m_points.empty()) continue;
    WritePath(xml, path);
    WriteStroke(xml, path.m_style);
  }
  xml.writeEndDocument();
  return out;
}

}  // namespace svg_writer
