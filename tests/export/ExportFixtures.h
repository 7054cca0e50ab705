#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

#include "export/CAnimationFrames.h"
#include "export/CFrameSource.h"
#include "model/CAnimation.h"
#include "model/CBezierPath.h"

namespace export_fixtures {

// Frames given outright, one layer each, for the cases that need more than
// the single frame a drawing has today.
class CListedFrames : public CFrameSource {
 public:
  CListedFrames(std::vector<std::vector<CBezierPath>> frames, int rate) : m_frames(std::move(frames)), m_rate(rate) {}
  int FrameCount() const override { return static_cast<int>(m_frames.size()); }
  int FrameRate() const override { return m_rate; }
  int ShownFrame() const override { return 0; }
  std::vector<CFrameLayer> Layers(int frame) const override {
    return {CFrameLayer{"frame " + std::to_string(frame), m_frames.at(static_cast<std::size_t>(frame))}};
  }

 private:
  std::vector<std::vector<CBezierPath>> m_frames;
  int m_rate;
};

// A drawing alone, as export reads it from a document of one layer: one
// frame at the default rate, the one shown.
inline CAnimationFrames OneDrawing(std::vector<CBezierPath> paths) {
  CLayer layer = CLayer::WithEmptyKeyFrame("レイヤー1");
  layer.SetKeyFrame(0, std::move(paths));
  CAnimation animation;
  animation.AppendLayer(std::move(layer));
  return CAnimationFrames(std::move(animation), 0);
}

// A path that moves right by `step` per frame: the frames differ, so a
// movie cannot merge them.
inline std::vector<std::vector<CBezierPath>> MovingArch(int count, int step) {
  std::vector<std::vector<CBezierPath>> frames;
  for (int i = 0; i < count; ++i) {
    const int x = 10 + i * step;
    frames.push_back({CBezierPath::FromPoints({{x, 60}, {x, 10}, {x + 50, 10}, {x + 50, 60}})});
  }
  return frames;
}

// Runs a tool; its standard output, or nothing when it failed.
inline std::optional<QString> RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return std::nullopt;
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool HasTool(const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

// The share of pixels whose darkness differs: dark below half brightness.
// Pictures of different sizes differ wholly.
inline double DifferingShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 1.0;
  qint64 differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const bool darkA = qGray(a.pixel(x, y)) < 128;
      const bool darkB = qGray(b.pixel(x, y)) < 128;
      differing += darkA != darkB ? 1 : 0;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

inline int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return dark;
}

inline QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace export_fixtures
