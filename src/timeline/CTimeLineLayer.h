#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// One row of the timeline: its name, the kind of each of its frames and an
// on/off flag. A plain value: copies are independent of their source.
class CTimeLineLayer {
 public:
  explicit CTimeLineLayer(QString name);

  QString GetName() const { return m_name; }
  std::int32_t GetFrameCount() const { return static_cast<std::int32_t>(m_frames.size()); }
  // FRAME_EMPTY for a frame outside the list, the stored value otherwise.
  std::int32_t GetFrameKind(std::int32_t frame) const;
  // Appends a frame; its number is the previous frame count.
  void AddFrame(std::int32_t kind) { m_frames.push_back(kind); }

  bool GetFlag() const { return m_flag; }
  void SetFlag(bool flag) { m_flag = flag; }

  friend bool operator==(const CTimeLineLayer&, const CTimeLineLayer&) = default;

 private:
  QString m_name;
  std::vector<std::int32_t> m_frames;
  bool m_flag = false;
};
