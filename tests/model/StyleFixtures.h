/*
 * Turns path styles and layer looks into strings that tests can compare, and supplies sample
 * styles. A colour's text goes into its style's text, and that into the list for one drawing or a
 * whole animation. Order counts in these lists, so reordered paths or layers can show up as a
 * difference.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "model/CAnimation.h"

// Styles and layer looks as text, for comparing drawings and animations
// with a readable message when they differ.
namespace style_fixtures {

inline QString Describe(const Rgba& colour) {
  return QStringLiteral("%1,%2,%3,%4").arg(colour.r).arg(colour.g).arg(colour.b).arg(colour.a);
}

// kRedFilledClosed gives "stroke 0,0,255,255 w2500 fill 255,0,0,255 closed". A missing fill reads
// "none", while a fill with alpha 0 still shows its four numbers.
inline QString Describe(const PathStyle& style) {
  return QStringLiteral("stroke %1 w%2 fill %3%4")
      .arg(Describe(style.stroke))
      .arg(style.widthMilli)
      .arg(style.fill ? Describe(*style.fill) : QStringLiteral("none"))
      .arg(style.closed ? QStringLiteral(" closed") : QString());
}

inline QStringList StylesOf(const std::vector<CBezierPath>& paths) {
  QStringList styles;
  for (const CBezierPath& path : paths) styles << Describe(path.m_style);
  return styles;
}

// Every keyframe path's style, layer by layer, keyframes in order.
inline QStringList KeyFrameStyles(const CAnimation& animation) {
  QStringList styles;
  for (const CLayer& layer : animation.GetLayers()) {
    for (const auto& [frame, drawing] : layer.GetKeyFrames()) {
      // A path on frame 3 of layer L gets the prefix "L@3: ". A keyframe without paths adds no
      // entry.
      const QString key = QStringLiteral("%1@%2: ").arg(QString::fromStdString(layer.GetName())).arg(frame);
      for (const QString& style : StylesOf(drawing)) styles << key + style;
    }
  }
  return styles;
}

// Every layer as "visible:opacity", top row first.
inline QStringList Looks(const CAnimation& animation) {
  QStringList looks;
  for (const CLayer& layer : animation.GetLayers()) {
    looks << QStringLiteral("%1:%2").arg(layer.IsVisible() ? 1 : 0).arg(layer.GetOpacity());
  }
  return looks;
}

// The samples keep values that may not be visible, such as the stroke colour at width 0 or the red
// under alpha 0, so a comparison notices when one is lost.
inline const PathStyle kRedFilledClosed{Rgba{0, 0, 255, 255}, 2500, Rgba{255, 0, 0, 255}, true};
inline const PathStyle kTranslucent{Rgba{16, 32, 48, 128}, 250, Rgba{1, 2, 3, 64}, false};
inline const PathStyle kFillOnly{Rgba{9, 9, 9, 255}, 0, Rgba{0, 128, 0, 255}, true};
inline const PathStyle kNoStroke{Rgba{0, 0, 0, 0}, 4000, std::nullopt, false};
inline const PathStyle kClearRedStroke{Rgba{255, 0, 0, 0}, 1000000, Rgba{255, 255, 255, 0}, false};
inline const PathStyle kFractionalWidth{Rgba::Black(), 999999, std::nullopt, true};

}  // namespace style_fixtures
