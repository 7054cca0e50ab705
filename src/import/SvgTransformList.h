#pragma once

#include <QStringView>
#include <QTransform>

// SVG's transform attribute: a list of matrix, translate, scale, rotate
// (with or without a centre), skewX and skewY, applied right to left.
namespace svg_transform_list {

// The list as one matrix (QTransform maps row vectors, so the list's first
// entry is multiplied last); false for a list that cannot be read.
bool Parse(QStringView text, QTransform& transform);

// The most the transform enlarges a length in any direction.
double LargestScale(const QTransform& transform);

}  // namespace svg_transform_list
