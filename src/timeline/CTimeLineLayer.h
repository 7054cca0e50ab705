#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// One row of the timeline: its name, the kind of each of its frames, an
// on/off flag and whether the layer is shown. A plain value: copies are independent of their source. Frames
// are kept as runs of one kind, so a long span costs what a short one does;
// a layer of up to kMaxListedFrames frames also keeps each frame's kind, for
// the painter's frame-by-frame reading.
class CTimeLineLayer {
 public:
  explicit CTimeLineLayer(QString name);

  QString GetName() const { return m_name; }
  std::int32_t GetFrameCount() const { return m_frameCount; }
  // FRAME_EMPTY for a frame outside the list, the stored value otherwise.
  std::int32_t GetFrameKind(std::int32_t frame) const;
  // Appends a frame; its number is the previous frame count.
  void AddFrame(std::int32_t kind) { AddFrames(kind, 1); }
  // Appends count frames of one kind; nothing for a count of 0 or less.
  void AddFrames(std::int32_t kind, std::int32_t count);

  bool GetFlag() const { return m_flag; }
  void SetFlag(bool flag) { m_flag = flag; }
  bool IsVisible() const { return m_visible; }
  void SetVisible(bool visible) { m_visible = visible; }

  static constexpr std::int32_t kMaxListedFrames = 4096;

  friend bool operator==(const CTimeLineLayer& a, const CTimeLineLayer& b) {
    return a.m_name == b.m_name && a.m_flag == b.m_flag && a.m_visible == b.m_visible && a.m_frameCount == b.m_frameCount && a.m_runs == b.m_runs;
  }

 private:
  QString m_name;
  // Where each run starts and its kind, by ascending start; neighbouring
  // runs differ in kind, so equal layers hold equal runs.
  struct Run {
    std::int32_t first = 0;
    std::int32_t kind = 0;
    friend bool operator==(const Run&, const Run&) = default;
  };
  std::vector<Run> m_runs;
  std::int32_t m_frameCount = 0;
  // Every frame's kind while there are at most kMaxListedFrames.
  std::vector<std::int32_t> m_listed;
  bool m_flag = false;
  bool m_visible = true;
};
