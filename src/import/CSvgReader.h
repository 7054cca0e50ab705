#pragma once

#include <QByteArrayView>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QXmlStreamReader>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "import/CSvgStyleSheet.h"
#include "import/SvgDrawing.h"
#include "import/SvgPathData.h"
#include "import/SvgResult.h"
#include "import/SvgStyle.h"
#include "model/CAnimationFormat.h"
#include "model/CDrawingFormat.h"

// Reads an SVG document into paths: path, line, polyline, polygon, rect,
// circle and ellipse, inside nested g and svg elements, every transform and
// view box flattened into the points, which are rounded to drawing units
// and kept within the model's range. Styles come from presentation
// attributes, simple <style> rules and style attributes. What the model
// cannot hold (text, images, gradients, clip paths, masks, filters,
// markers, use...) is left out and counted.
//
// The XML is read by the toolkit's stream reader, which neither fetches
// nor reads external entities; internal entities stay within its expansion
// limit. A document beyond the limits below is refused as a whole: the
// caller's drawing is then left as it was.
class CSvgReader {
 public:
  struct Limits {
    std::int64_t bytes = std::int64_t{64} * 1024 * 1024;
    std::int64_t depth = 256;
    std::int64_t paths = CDrawingFormat::kMaxPaths;
    std::int64_t pointsPerPath = CDrawingFormat::kMaxPointsPerPath;
    std::int64_t points = CAnimationFormat::Limits{}.points;
  };

  // drawing is replaced only on success.
  static SvgResult Read(QByteArrayView bytes, SvgDrawing& drawing);
  static SvgResult Read(QByteArrayView bytes, SvgDrawing& drawing, const Limits& limits);
  static SvgResult Load(const std::filesystem::path& path, SvgDrawing& drawing);

  // Whether the text starts as an SVG document does (after an XML
  // declaration, comments or a document type): an <svg element first.
  static bool LooksLikeSvg(QByteArrayView bytes);

 private:
  // What an open container element hands to what it holds.
  struct Frame {
    SvgStyle style;
    QTransform transform;  // its user units to drawing units
    QSizeF viewport;       // what percentages are of
    bool inDefs = false;
    bool layer = false;  // a top-level group, which is a layer
  };

  CSvgReader(QByteArrayView bytes, const Limits& limits) : m_bytes(bytes), m_limits(limits) {}

  SvgResult FirstPass();
  SvgResult SecondPass(SvgDrawing& drawing);
  SvgResult StartElement(QXmlStreamReader& xml, SvgDrawing& drawing);
  bool IsSvgElement(const QXmlStreamReader& xml) const;
  SvgStyle StyleOf(const QXmlStreamReader& xml, const SvgStyle& parent) const;
  bool ViewportOf(const QXmlStreamReader& xml, const Frame& parent, bool root, Frame& frame) const;
  SvgResult Shape(QXmlStreamReader& xml, const Frame& frame, const SvgStyle& style, SvgDrawing& drawing);
  SvgResult ShapeOutline(QXmlStreamReader& xml, const Frame& frame, double scale,
                         std::vector<svg_path_data::Subpath>& subpaths);
  SvgResult AddPaths(const QXmlStreamReader& xml, const std::vector<svg_path_data::Subpath>& subpaths,
                     const QTransform& transform, const SvgStyle& style, std::vector<CBezierPath>& out);
  SvgResult Failure(const QXmlStreamReader& xml, SvgError error, std::int64_t value = 0) const;
  std::vector<CBezierPath>& LayerForShape(SvgDrawing& drawing);

  QByteArrayView m_bytes;
  Limits m_limits;
  CSvgStyleSheet m_styleSheet;
  QString m_namespace;
  std::vector<Frame> m_frames;
  std::int64_t m_paths = 0;
  std::int64_t m_points = 0;
  // The layer taking shapes that stand outside any group, if one is open.
  bool m_looseLayerOpen = false;
  // The open top-level group's <title>, the name it takes after its label.
  QString m_layerLabel;
  QString m_layerTitle;
  QString m_layerId;
};
