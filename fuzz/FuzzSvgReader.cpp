// libFuzzer target for the SVG reader. Beyond not crashing, it checks the
// reader's promises: a refused document leaves the caller's drawing alone,
// and an accepted one gives paths the model can keep: whole segments,
// coordinates in range, valid widths, a drawing that can be saved.
#include <QByteArrayView>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "import/CSvgReader.h"
#include "model/CDrawingFormat.h"

namespace {

bool Storable(const CBezierPath& path) {
  if (path.m_points.size() % 3 != 1) return false;
  for (const CPoint point : path.m_points) {
    if (point.x < -CBezierPath::kMaxCoordinate || point.x > CBezierPath::kMaxCoordinate) return false;
    if (point.y < -CBezierPath::kMaxCoordinate || point.y > CBezierPath::kMaxCoordinate) return false;
  }
  return PathStyle::IsValidWidth(path.m_style.widthMilli);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  SvgDrawing drawing;
  drawing.layers.push_back({"untouched", {}});
  if (!CSvgReader::Read(bytes, drawing).Ok()) {
    if (drawing.layers.size() != 1 || drawing.layers[0].name != "untouched") std::abort();
    return 0;
  }
  const std::vector<CBezierPath> paths = drawing.AllPaths();
  for (const CBezierPath& path : paths) {
    if (!Storable(path)) std::abort();
  }
  for (const SvgDrawing::Layer& layer : drawing.layers) {
    if (!layer.name.empty() && !CLayer::IsValidName(layer.name)) std::abort();
  }
  std::string text;
  if (!CDrawingFormat::Format(paths, text).Ok()) std::abort();
  CAnimation animation;
  const FileResult made = drawing.ToAnimation(animation);
  if (!made.Ok() && made.error != FileError::TooManyLayers) std::abort();
  return 0;
}
