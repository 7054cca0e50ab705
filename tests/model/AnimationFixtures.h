#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

#include "model/CAnimation.h"

// Layers written as one character per frame, for tables of cases:
//   a letter  a keyframe whose drawing is one path at (letter, 0)
//   '0'       an empty keyframe
//   '-'       a frame continuing the keyframe before it
//   '.'       a frame that shows nothing (only before the first keyframe)
//   '~'       (described only) a frame a tween computes
namespace fixtures {

inline CLayer::Drawing Tagged(char tag) { return {CBezierPath(CPoint{tag, 0})}; }

inline CLayer LayerFrom(const QString& frames, const std::string& name = "L") {
  CLayer layer(name);
  layer.SetFrameCount(static_cast<std::int32_t>(frames.size()));
  for (std::int32_t f = 0; f < frames.size(); ++f) {
    const char c = frames.at(f).toLatin1();
    if (c == '0') layer.SetKeyFrame(f, {});
    if (c >= 'a' && c <= 'z') layer.SetKeyFrame(f, Tagged(c));
  }
  return layer;
}

// The tag of a drawing built by Tagged, '?' for any other drawing.
inline char TagOf(const CLayer::Drawing* drawing) {
  if (drawing == nullptr) return ' ';
  if (drawing->empty()) return '0';
  if (drawing->size() != 1 || drawing->front().m_points.size() != 1) return '?';
  return static_cast<char>(drawing->front().m_points.front().x);
}

inline QString Describe(const CLayer& layer) {
  QString frames;
  for (std::int32_t f = 0; f < layer.GetFrameCount(); ++f) {
    switch (layer.KindAt(f)) {
      case FrameKind::Empty:
        frames += '.';
        break;
      case FrameKind::Continue:
        frames += '-';
        break;
      case FrameKind::Tween:
        frames += '~';
        break;
      case FrameKind::HollowKey:
      case FrameKind::SolidKey:
        frames += QChar::fromLatin1(TagOf(layer.DrawingAt(f)));
        break;
    }
  }
  return frames;
}

// Every layer as "name:flag:frames", top row first.
inline QStringList Describe(const CAnimation& animation) {
  QStringList rows;
  for (const CLayer& layer : animation.GetLayers()) {
    rows << QString::fromStdString(layer.GetName()) + ":" + (layer.GetFlag() ? "1" : "0") + ":" + Describe(layer);
  }
  return rows;
}

}  // namespace fixtures

namespace fixtures {

// The points of every keyframe drawing, layer by layer, keyframes in order.
inline std::vector<std::vector<std::vector<CPoint>>> KeyFramePoints(const CAnimation& animation) {
  std::vector<std::vector<std::vector<CPoint>>> all;
  for (const CLayer& layer : animation.GetLayers()) {
    for (const auto& [frame, drawing] : layer.GetKeyFrames()) {
      std::vector<std::vector<CPoint>> points;
      for (const CBezierPath& path : drawing) points.push_back(path.m_points);
      all.push_back(std::move(points));
    }
  }
  return all;
}

}  // namespace fixtures
