#pragma once

#include <QString>

#include <optional>

// An inclusive range of frame numbers; frames count from 0.
struct FrameRange {
  int first = 0;
  int last = 0;

  int Count() const { return last - first + 1; }
  // Whether the range is ordered and lies within a drawing of frameCount frames.
  bool FitsIn(int frameCount) const { return first >= 0 && first <= last && last < frameCount; }

  // "A-B" or a single "A", decimal, no sign or blanks; nothing otherwise.
  static std::optional<FrameRange> Parse(const QString& text);

  friend bool operator==(const FrameRange&, const FrameRange&) = default;
};

// The name of one file of an image sequence: the chosen name with the frame
// number before its extension, zero-padded to the digits of the range's last
// frame, so the files sort in frame order ("walk.png", frame 7 of 0-120:
// "walk_007.png").
QString SequenceFileName(const QString& chosenPath, int frame, const FrameRange& range);
