#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "model/CBezierPath.h"

// Drawings and file helpers shared by the file tests.
namespace fixtures {

// The geometry of a drawing, for comparing two drawings point for point.
inline std::vector<std::vector<CPoint>> PointsOf(const std::vector<CBezierPath>& paths) {
  std::vector<std::vector<CPoint>> points;
  for (const CBezierPath& path : paths) points.push_back(path.m_points);
  return points;
}

inline CBezierPath Segment(std::int32_t x) {
  return CBezierPath::FromPoints({{x, 0}, {x + 1, -1}, {x + 2, 1}, {x + 3, 0}});
}

// A path of the given number of segments whose points wander over positive
// and negative coordinates, including the extremes a file may hold.
inline CBezierPath ManySegments(int segments, std::int32_t extreme) {
  std::vector<CPoint> points;
  std::uint32_t state = 12345;
  const auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<std::int32_t>((state >> 8) % 20001) - 10000;
  };
  points.push_back({-extreme, extreme});
  for (int i = 0; i < segments * 3; ++i) points.push_back({next(), next()});
  points.back() = {extreme, -extreme};
  return CBezierPath::FromPoints(std::move(points));
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry of a folder, hidden ones included, to see that nothing was left behind.
inline QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace fixtures
