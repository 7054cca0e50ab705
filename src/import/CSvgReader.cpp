/*
 * Turns SVG markup into layers of Bezier paths by walking the document twice. The first pass
 * checks well-formedness and depth and gathers the root's namespace and the style rules; the
 * second relies on these while it keeps a stack of open containers, each handing down style,
 * transform and viewport. A shape becomes an outline in its own units, then is mapped, rounded and
 * added to the layer of its top-level group, or to a loose layer when it stands directly in the
 * root. Running totals of paths and points hold across the document, and the first failure ends
 * the read with the caller's drawing untouched.
 */
#include "import/CSvgReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "import/CSvgScanner.h"
#include "import/SvgArc.h"
#include "import/SvgLength.h"
#include "import/SvgTransformList.h"
#include "model/CSafeFile.h"

namespace {

const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
// Attributes are looked up by this URI, so the prefix the document binds to it does not matter.
const QString kInkscapeNamespace = QStringLiteral("http://www.inkscape.org/namespaces/inkscape");

// What draws nothing by itself, passed over without a count.
constexpr std::array<const char16_t*, 6> kSilent = {u"desc", u"metadata", u"style", u"script", u"symbol", u"title"};
constexpr std::array<const char16_t*, 7> kShapes = {u"path", u"rect",     u"circle", u"ellipse",
                                                    u"line", u"polyline", u"polygon"};
// These are entered and given a frame on the stack. A symbol is not among them, so what it holds
// is neither drawn nor counted as left out.
constexpr std::array<const char16_t*, 5> kContainers = {u"svg", u"g", u"a", u"defs", u"switch"};
// The presentation attributes the style reads, in the order CSS would not care about.
constexpr std::array<const char*, 7> kStyleAttributes = {"fill",           "stroke",  "stroke-width", "fill-opacity",
                                                         "stroke-opacity", "opacity", "display"};

template <std::size_t N>
bool IsOneOf(QStringView name, const std::array<const char16_t*, N>& names) {
  return std::any_of(names.begin(), names.end(), [name](const char16_t* known) { return name == QStringView(known); });
}

// Wraps the bytes without copying them, so the caller's buffer must outlive each stream reader
// built on the result.
QByteArray Unowned(QByteArrayView bytes) { return QByteArray::fromRawData(bytes.data(), bytes.size()); }

// The percentage base of lengths that are neither across nor down.
double Diagonal(QSizeF size) { return std::hypot(size.width(), size.height()) / std::numbers::sqrt2; }

// Missing and Bad are kept apart because a missing length takes a default, while a bad one refuses
// the document.
enum class LengthRead { Missing, Read, Bad };

// On Missing, which covers an absent, blank or "auto" attribute, value is not written, so whatever
// the caller put there stands as the default.
LengthRead ReadLength(const QXmlStreamReader& xml, const char* name, double percentBase, double& value) {
  const QStringView text = xml.attributes().value(QLatin1StringView(name)).trimmed();
  if (text.isEmpty() || text == u"auto") return LengthRead::Missing;
  return svg_length::Parse(text, percentBase, value) ? LengthRead::Read : LengthRead::Bad;
}

// The map of a view box onto a viewport of `size`, by preserveAspectRatio.
QTransform ViewBoxTransform(const QRectF& box, QSizeF size, QStringView aspect) {
  // The box must have a width and height above zero, since both are divisors here; ViewportOf
  // checks this first.
  QStringView align = u"xMidYMid";
  bool slice = false;
  for (const QStringView word : aspect.split(u' ', Qt::SkipEmptyParts)) {
    if (word == u"slice") slice = true;
    if (word.startsWith(u'x') || word == u"none") align = word;
  }
  double sx = size.width() / box.width();
  double sy = size.height() / box.height();
  // One scale for both axes keeps proportions: the smaller shows the whole box, the larger (slice)
  // covers the viewport. A box of 100 by 50 on 200 by 200 gives 2 and 4, so 2 is taken, or 4 with
  // slice.
  if (align != u"none") sx = sy = slice ? std::max(sx, sy) : std::min(sx, sy);
  double tx = -box.x() * sx;
  double ty = -box.y() * sy;
  // The room left over after scaling, negative when slice overflows. In the example above spareY
  // is 200 - 50 * 2 = 100, so YMid moves the drawing down by 50; with slice spareX is 200 - 400 =
  // -200 and xMid moves it left by 100. The Min alignments need no shift.
  const double spareX = size.width() - box.width() * sx;
  const double spareY = size.height() - box.height() * sy;
  if (align.startsWith(u"xMid")) tx += spareX / 2.0;
  if (align.startsWith(u"xMax")) tx += spareX;
  if (align.endsWith(u"YMid")) ty += spareY / 2.0;
  if (align.endsWith(u"YMax")) ty += spareY;
  return QTransform(sx, 0.0, 0.0, sy, tx, ty);
}

// Clamps before rounding, because llround has no defined result for a value beyond its integer
// type. The value must not be NaN, which clamp would let through; AddPaths refuses such points
// beforehand.
std::int32_t Coordinate(double value) {
  const auto limit = static_cast<double>(CBezierPath::kMaxCoordinate);
  return static_cast<std::int32_t>(std::llround(std::clamp(value, -limit, limit)));
}

// Writes straight lines in the cubic layout: one start point, then two controls and an end for
// each segment. The controls sit on the segment's own ends, which keeps it straight. Three corners
// give 1 + 2 * 3 = 7 points; closing adds none, as it is only a flag. There must be at least one
// corner.
svg_path_data::Subpath Polyline(const std::vector<QPointF>& corners, bool closed) {
  svg_path_data::Subpath subpath{{corners.front()}, closed};
  for (std::size_t i = 1; i < corners.size(); ++i)
    subpath.points.insert(subpath.points.end(), {corners[i - 1], corners[i], corners[i]});
  return subpath;
}

// A rectangle, its corners rounded by quarter ellipses when both radii are
// above zero, from the top edge's start clockwise.
svg_path_data::Subpath Rectangle(QRectF rect, double rx, double ry, double scale) {
  if (rx <= 0.0 || ry <= 0.0) {
    return Polyline({rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft()}, true);
  }
  const double l = rect.left();
  const double t = rect.top();
  const double r = rect.right();
  const double b = rect.bottom();
  // The straight part of each side, shortened by the radii at both ends. For a 100 by 50 rectangle
  // at the origin with radii 10 and 5, the top runs from (10,0) to (90,0) and its arc ends at
  // (100,5), where the right side starts.
  const std::array<std::pair<QPointF, QPointF>, 4> sides = {{
      {{l + rx, t}, {r - rx, t}},
      {{r, t + ry}, {r, b - ry}},
      {{r - rx, b}, {l + rx, b}},
      {{l, b - ry}, {l, t + ry}},
  }};
  svg_path_data::Subpath subpath{{sides[0].first}, true};
  for (std::size_t i = 0; i < sides.size(); ++i) {
    const auto& [start, end] = sides[i];
    // A side whose radii use up its whole length has no straight part, and adding it would leave a
    // segment of no length between two arcs.
    if (start != end) subpath.points.insert(subpath.points.end(), {start, end, end});
    // The arc leads to the start of the next side; the modulo brings the last one back to the
    // first point, so the outline ends where it began.
    svg_arc::AppendArc(subpath.points, end, svg_arc::Arc{rx, ry, 0.0, false, true}, sides[(i + 1) % sides.size()].first,
                       scale);
  }
  return subpath;
}

}  // namespace

SvgResult CSvgReader::Read(QByteArrayView bytes, SvgDrawing& drawing) { return Read(bytes, drawing, Limits{}); }

// Builds into a local drawing and moves it out only when both passes succeed, so a failure halfway
// through cannot leave the caller with some of the layers. The size check comes before any
// parsing.
SvgResult CSvgReader::Read(QByteArrayView bytes, SvgDrawing& drawing, const Limits& limits) {
  if (bytes.size() > limits.bytes)
    return SvgResult::FileFailure(FileResult::Failure(FileError::TooLarge, 0, bytes.size()));
  CSvgReader reader(bytes, limits);
  SvgResult result = reader.FirstPass();
  if (!result.Ok()) return result;
  SvgDrawing read;
  result = reader.SecondPass(read);
  if (result.Ok()) drawing = std::move(read);
  return result;
}

SvgResult CSvgReader::Load(const std::filesystem::path& path, SvgDrawing& drawing) {
  const Limits limits;
  std::string text;
  const FileResult file = CSafeFile::ReadAll(path, limits.bytes, text);
  if (!file.Ok()) return SvgResult::FileFailure(file);
  return Read(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())), drawing, limits);
}

// Only the first element's local name is looked at, not its namespace, and nothing after it is
// parsed. Text that breaks as XML before any element ends the loop and gives false.
bool CSvgReader::LooksLikeSvg(QByteArrayView bytes) {
  QXmlStreamReader xml(Unowned(bytes));
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement) return xml.name() == u"svg";
  }
  return false;
}

SvgResult CSvgReader::Failure(const QXmlStreamReader& xml, SvgError error, std::int64_t value) const {
  return SvgResult::Failure(error, xml.lineNumber(), value);
}

// Compares with the namespace the root declared, which may be empty. In a document without
// namespaces, plain elements therefore count as SVG and those with a namespace of their own do
// not.
bool CSvgReader::IsSvgElement(const QXmlStreamReader& xml) const { return xml.namespaceUri() == m_namespace; }

// The whole document once, for its well-formedness, its depth and its
// style sheets, which apply to elements before them as well.
SvgResult CSvgReader::FirstPass() {
  QXmlStreamReader xml(Unowned(m_bytes));
  std::int64_t depth = 0;
  bool rootSeen = false;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) --depth;
    if (token != QXmlStreamReader::StartElement) continue;
    // Refusing here also bounds the second pass, whose stack never holds more frames than there
    // are open elements. With a limit of 256 the 257th nested element fails and 257 is the value
    // reported.
    if (++depth > m_limits.depth) return Failure(xml, SvgError::TooDeep, depth);
    if (!rootSeen) {
      rootSeen = true;
      const QStringView ns = xml.namespaceUri();
      if (xml.name() != u"svg" || (ns != kSvgNamespace && !ns.isEmpty())) return SvgResult::Failure(SvgError::NotSvg);
      m_namespace = ns.toString();
    } else if (IsSvgElement(xml) && xml.name() == u"style") {
      const QStringView type = xml.attributes().value(QStringLiteral("type"));
      const QString css = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      if (type.isEmpty() || type == u"text/css") m_styleSheet.Add(css);
      // readElementText has already consumed the closing tag, so the loop will not see an
      // EndElement for this style and the depth must be lowered by hand.
      --depth;
    }
  }
  // The reader also stops at the end on an error, so this must be asked before a missing root is
  // reported as "not SVG".
  if (xml.hasError()) return Failure(xml, SvgError::NotXml);
  if (!rootSeen) return SvgResult::Failure(SvgError::NotSvg);
  return {};
}

SvgResult CSvgReader::SecondPass(SvgDrawing& drawing) {
  QXmlStreamReader xml(Unowned(m_bytes));
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const SvgResult result = StartElement(xml, drawing);
      if (!result.Ok()) return result;
    } else if (token == QXmlStreamReader::EndElement && !m_frames.empty()) {
      if (m_frames.back().layer) {
        // The name is settled only at the group's end, because its title is a child read after the
        // group has opened. The label wins over the title, and the title over the id. The last
        // layer is still this group's, since layers are added only while the root alone is on the
        // stack.
        const QString& name =
            !m_layerLabel.isEmpty() ? m_layerLabel : (!m_layerTitle.isEmpty() ? m_layerTitle : m_layerId);
        drawing.layers.back().name = SvgDrawing::LayerName(name.toStdString());
      }
      m_frames.pop_back();
    }
  }
  if (xml.hasError()) return Failure(xml, SvgError::NotXml);
  return {};
}

SvgStyle CSvgReader::StyleOf(const QXmlStreamReader& xml, const SvgStyle& parent) const {
  SvgStyle style = parent.ForChild();
  const QXmlStreamAttributes attributes = xml.attributes();
  // Sources are applied from weakest to strongest, as CSS ranks them: presentation attributes,
  // then style sheet rules, then the style attribute. Changing the order of these three steps
  // changes which one wins.
  for (const char* name : kStyleAttributes) {
    const QLatin1StringView key(name);
    if (attributes.hasAttribute(key)) style.Apply(QString(key), attributes.value(key), parent);
  }
  if (!m_styleSheet.Empty()) {
    const CSvgStyleSheet::Element element{xml.name(), attributes.value(QStringLiteral("id")),
                                          attributes.value(QStringLiteral("class"))};
    for (const QStringView block : m_styleSheet.Matching(element)) style.ApplyDeclarations(block, parent);
  }
  if (attributes.hasAttribute(QStringLiteral("style"))) {
    style.ApplyDeclarations(attributes.value(QStringLiteral("style")), parent);
  }
  return style;
}

// Expects frame.transform to hold the element's own transform already combined with its parent's,
// and puts the viewport's mapping in front of it. Returns false on a value that cannot be read.
// The root's x and y are not read.
bool CSvgReader::ViewportOf(const QXmlStreamReader& xml, const Frame& parent, bool root, Frame& frame) const {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  if (!root && (ReadLength(xml, "x", parent.viewport.width(), x) == LengthRead::Bad ||
                ReadLength(xml, "y", parent.viewport.height(), y) == LengthRead::Bad)) {
    return false;
  }
  // The outermost element's percentages have nothing to be of: they count
  // as missing, and the view box gives the size.
  const bool percentWidth = xml.attributes().value(QStringLiteral("width")).trimmed().endsWith(u'%');
  const bool percentHeight = xml.attributes().value(QStringLiteral("height")).trimmed().endsWith(u'%');
  const LengthRead widthRead =
      root && percentWidth ? LengthRead::Missing : ReadLength(xml, "width", parent.viewport.width(), width);
  const LengthRead heightRead =
      root && percentHeight ? LengthRead::Missing : ReadLength(xml, "height", parent.viewport.height(), height);
  if (widthRead == LengthRead::Bad || heightRead == LengthRead::Bad) return false;
  // A nested svg without a size of its own fills the viewport around it.
  if (widthRead == LengthRead::Missing) width = parent.viewport.width();
  if (heightRead == LengthRead::Missing) height = parent.viewport.height();

  QTransform map = QTransform::fromTranslate(x, y);
  frame.viewport = QSizeF(width, height);
  const QStringView boxText = xml.attributes().value(QStringLiteral("viewBox"));
  if (!boxText.trimmed().isEmpty()) {
    CSvgScanner scanner(boxText);
    std::array<double, 4> box{};
    for (double& value : box) {
      if (!scanner.ReadNumber(value)) return false;
      scanner.SkipSeparator();
    }
    // Exactly four numbers are taken; a fifth, or any other text after them, refuses the document.
    if (!scanner.AtEnd()) return false;
    const QRectF rect(box[0], box[1], box[2], box[3]);
    // A box of no size is no box.
    if (rect.width() > 0.0 && rect.height() > 0.0) {
      // A root without a size takes the box's, so with neither width nor height a box of "0 0 100
      // 50" is drawn at scale 1.
      if (widthRead == LengthRead::Missing && root) width = rect.width();
      if (heightRead == LengthRead::Missing && root) height = rect.height();
      // In Qt's order the left factor acts first: a point goes through the view box and then moves
      // by x and y. With x = 10, width and height 100 and a box of "0 0 50 50", x = 25 becomes 50
      // and then 60.
      map =
          ViewBoxTransform(rect, QSizeF(width, height), xml.attributes().value(QStringLiteral("preserveAspectRatio"))) *
          map;
      // Percentages inside are taken of the box, in its own units, and no longer of the width and
      // height on the element.
      frame.viewport = rect.size();
    }
  }
  frame.transform = map * frame.transform;
  // The map only scales and moves, so these four entries are all that can overflow, for instance
  // when a tiny box is stretched over a large viewport.
  return std::isfinite(map.m11()) && std::isfinite(map.m22()) && std::isfinite(map.dx()) && std::isfinite(map.dy());
}

// A shape directly in the root opens a loose layer, or joins the one already open. Any deeper
// shape belongs to the top-level group around it, whose layer is the last in the list.
std::vector<CBezierPath>& CSvgReader::LayerForShape(SvgDrawing& drawing) {
  if (m_frames.size() == 1 && !m_looseLayerOpen) {
    drawing.layers.emplace_back();
    m_looseLayerOpen = true;
  }
  return drawing.layers.back().paths;
}

SvgResult CSvgReader::StartElement(QXmlStreamReader& xml, SvgDrawing& drawing) {
  // An empty stack means this is the root, which the first pass has already found to be an svg
  // element. Its frame is not marked as a layer, so shapes directly in it go to loose layers.
  if (m_frames.empty()) {
    Frame root;
    root.style = StyleOf(xml, SvgStyle{});
    QTransform local;
    const QStringView transformText = xml.attributes().value(QStringLiteral("transform"));
    if (!transformText.isEmpty() && !svg_transform_list::Parse(transformText, local))
      return Failure(xml, SvgError::BadValue);
    root.transform = local;
    if (!ViewportOf(xml, Frame{}, true, root)) return Failure(xml, SvgError::BadValue);
    m_frames.push_back(std::move(root));
    return {};
  }
  // This refers into m_frames, so it must not be used after the push_back at the end, which may
  // move the frames.
  const Frame& parent = m_frames.back();
  const QStringView name = xml.name();
  // Other programs' own elements (an editor's settings, say) draw nothing.
  if (!IsSvgElement(xml)) {
    xml.skipCurrentElement();
    return {};
  }
  // Must come before the silent names, which include title too. Only the first non-empty title
  // directly inside a top-level group counts; the others are skipped below.
  if (name == u"title" && parent.layer && m_layerTitle.isEmpty()) {
    m_layerTitle = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    return {};
  }
  if (IsOneOf(name, kSilent)) {
    xml.skipCurrentElement();
    return {};
  }
  const bool shape = IsOneOf(name, kShapes);
  const bool container = IsOneOf(name, kContainers);
  // What the model cannot hold (text, images, use, gradients, patterns, clip
  // paths, masks, filters, markers, animation...) is counted as left out,
  // with all it contains.
  if (!shape && !container) {
    ++drawing.leftOut;
    xml.skipCurrentElement();
    return {};
  }
  const SvgStyle style = StyleOf(xml, parent.style);
  // A hidden element goes with all it holds and adds nothing to leftOut. Containers inside defs
  // are still entered, so what the model cannot hold is counted there as well, while shapes are
  // passed over.
  if (!style.displayed || (shape && parent.inDefs)) {
    xml.skipCurrentElement();
    return {};
  }
  QTransform local;
  const QStringView transformText = xml.attributes().value(QStringLiteral("transform"));
  if (!transformText.isEmpty() && !svg_transform_list::Parse(transformText, local))
    return Failure(xml, SvgError::BadValue);
  Frame frame{style, local * parent.transform, parent.viewport, parent.inDefs || name == u"defs", false};
  if (shape) {
    const SvgResult result = Shape(xml, frame, style, drawing);
    xml.skipCurrentElement();
    return result;
  }
  if (name == u"svg" && !ViewportOf(xml, parent, false, frame)) return Failure(xml, SvgError::BadValue);
  // With only the root on the stack this is a top-level container, and it gets a layer before it
  // is known whether it holds any shape. Groups further down add their shapes to that same layer.
  if (m_frames.size() == 1 && !frame.inDefs) {
    frame.layer = true;
    drawing.layers.emplace_back();
    // Loose shapes after this group must start a new layer to keep the stacking order: a rect, a g
    // and another rect at the top level make three layers.
    m_looseLayerOpen = false;
    m_layerLabel = xml.attributes().value(kInkscapeNamespace, QStringLiteral("label")).toString().simplified();
    m_layerId = xml.attributes().value(QStringLiteral("id")).toString().simplified();
    m_layerTitle.clear();
  }
  m_frames.push_back(std::move(frame));
  return {};
}

SvgResult CSvgReader::Shape(QXmlStreamReader& xml, const Frame& frame, const SvgStyle& style, SvgDrawing& drawing) {
  const double scale = svg_transform_list::LargestScale(frame.transform);
  std::vector<svg_path_data::Subpath> subpaths;
  SvgResult result = ShapeOutline(xml, frame, scale, subpaths);
  // An outline with nothing in it returns before LayerForShape is called, so an empty shape does
  // not open a loose layer.
  if (!result.Ok() || subpaths.empty()) return result;
  return AddPaths(xml, subpaths, frame.transform, style, LayerForShape(drawing));
}

SvgResult CSvgReader::ShapeOutline(QXmlStreamReader& xml, const Frame& frame, double scale,
                                   std::vector<svg_path_data::Subpath>& subpaths) {
  const QStringView name = xml.name();
  const QSizeF viewport = frame.viewport;
  // Set by any length that cannot be read and tested once at the end, so the branches below can
  // read lengths inline. Those that build on sizes or radii test it before adding an outline.
  bool bad = false;
  // A missing length is 0, as SVG has it; one that cannot be read is refused.
  const auto length = [&](const char* attribute, double base, double fallback = 0.0) {
    double value = fallback;
    if (ReadLength(xml, attribute, base, value) == LengthRead::Bad) bad = true;
    return value;
  };
  if (name == u"path") {
    // The path may use up to its own limit or what the document has left, so parsing can stop
    // before an oversized path is held in full.
    svg_path_data::Budget budget{m_limits.pointsPerPath, m_limits.points - m_points};
    const svg_path_data::Result parsed =
        svg_path_data::Parse(xml.attributes().value(QStringLiteral("d")), scale, budget, subpaths);
    if (parsed.outcome == svg_path_data::Outcome::Malformed) return Failure(xml, SvgError::BadValue);
    if (parsed.outcome == svg_path_data::Outcome::TooManyPoints) {
      // A count above the limit for one path is reported as it is. Otherwise the document's total
      // was exceeded, and the points already held are added so that the value compares with that
      // limit.
      return Failure(xml, SvgError::TooManyPoints,
                     parsed.value + (parsed.value > m_limits.pointsPerPath ? 0 : m_points));
    }
  } else if (name == u"line") {
    const QPointF from(length("x1", viewport.width()), length("y1", viewport.height()));
    const QPointF to(length("x2", viewport.width()), length("y2", viewport.height()));
    subpaths.push_back(Polyline({from, to}, false));
  } else if (name == u"polyline" || name == u"polygon") {
    CSvgScanner scanner(xml.attributes().value(QStringLiteral("points")));
    std::vector<QPointF> corners;
    while (scanner.AtNumber()) {
      double x = 0.0;
      double y = 0.0;
      if (!scanner.ReadNumber(x)) return Failure(xml, SvgError::BadValue);
      scanner.SkipSeparator();
      // An odd number draws the pairs before it, as SVG has it.
      if (!scanner.AtNumber()) break;
      if (!scanner.ReadNumber(y)) return Failure(xml, SvgError::BadValue);
      scanner.SkipSeparator();
      corners.emplace_back(x, y);
      // The size Polyline will produce, one point and three more for each further corner: 5
      // corners give 13. Testing it inside the loop stops a long list early.
      const auto points = static_cast<std::int64_t>(corners.size()) * 3 - 2;
      if (points > m_limits.pointsPerPath) return Failure(xml, SvgError::TooManyPoints, points);
    }
    if (!scanner.AtEnd()) return Failure(xml, SvgError::BadValue);
    // A single corner has no segment to draw, and an empty list would break Polyline, which reads
    // the first corner.
    if (corners.size() > 1) subpaths.push_back(Polyline(corners, name == u"polygon"));
  } else if (name == u"rect") {
    const QRectF rect(length("x", viewport.width()), length("y", viewport.height()), length("width", viewport.width()),
                      length("height", viewport.height()));
    double rx = length("rx", viewport.width(), -1.0);
    double ry = length("ry", viewport.height(), -1.0);
    // Below zero means not given, and a missing radius takes the other's value: rx = 10 alone
    // gives 10 and 10. With both missing they stay at -1 and become 0, which makes square corners.
    // Half the side is the most a radius can be, so 80 on a width of 100 becomes 50.
    if (rx < 0.0) rx = ry;
    if (ry < 0.0) ry = rx;
    rx = std::min(std::max(rx, 0.0), rect.width() / 2.0);
    ry = std::min(std::max(ry, 0.0), rect.height() / 2.0);
    if (!bad && rect.width() > 0.0 && rect.height() > 0.0) subpaths.push_back(Rectangle(rect, rx, ry, scale));
  } else if (name == u"circle" || name == u"ellipse") {
    const QPointF centre(length("cx", viewport.width()), length("cy", viewport.height()));
    const bool circle = name == u"circle";
    // A circle's radius is neither across nor down, so its percentages are of the diagonal over
    // the square root of two: about 353.6 for a viewport of 300 by 400.
    const double rx = circle ? length("r", Diagonal(viewport)) : length("rx", viewport.width());
    const double ry = circle ? rx : length("ry", viewport.height());
    if (!bad && rx > 0.0 && ry > 0.0) subpaths.push_back({svg_arc::Ellipse(centre, rx, ry, scale), true});
  }
  if (bad) return Failure(xml, SvgError::BadValue);
  return {};
}

SvgResult CSvgReader::AddPaths(const QXmlStreamReader& xml, const std::vector<svg_path_data::Subpath>& subpaths,
                               const QTransform& transform, const SvgStyle& style, std::vector<CBezierPath>& out) {
  // Lengths scale by the square root of what the transform does to areas.
  const double widthScale = std::sqrt(std::fabs(transform.determinant()));
  for (const svg_path_data::Subpath& subpath : subpaths) {
    const auto count = static_cast<std::int64_t>(subpath.points.size());
    // The limits are tested before any point is mapped or stored. The totals grow with each
    // subpath, so one shape with many subpaths cannot pass them unnoticed.
    if (m_paths + 1 > m_limits.paths) return Failure(xml, SvgError::TooManyPaths, m_paths + 1);
    if (count > m_limits.pointsPerPath) return Failure(xml, SvgError::TooManyPoints, count);
    if (m_points + count > m_limits.points) return Failure(xml, SvgError::TooManyPoints, m_points + count);
    std::vector<CPoint> points;
    points.reserve(subpath.points.size());
    for (const QPointF point : subpath.points) {
      const QPointF mapped = transform.map(point);
      // Large values can overflow in the transform even when each number read was finite, and
      // Coordinate cannot take a NaN.
      if (!std::isfinite(mapped.x()) || !std::isfinite(mapped.y())) return Failure(xml, SvgError::BadValue);
      points.push_back(CPoint{Coordinate(mapped.x()), Coordinate(mapped.y())});
    }
    out.push_back(CBezierPath::FromPoints(std::move(points), style.ToPathStyle(widthScale, subpath.closed)));
    ++m_paths;
    m_points += count;
  }
  return {};
}
