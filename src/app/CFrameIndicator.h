#pragma once

#include <QLabel>

#include <cstdint>

#include "framework/CView.h"
#include "model/FrameRate.h"

// The status bar's frame position: the frame shown, how many frames the
// animation has and the time of that frame, kept as a view of the document
// so that it follows playback, scrubbing and every edit of the frames.
class CFrameIndicator : public QLabel, public CView {
 public:
  explicit CFrameIndicator(QWidget* parent = nullptr);

  void OnUpdate(CView* sender, long hint, void* hintObject) override;

  // "12 / 48 (0.50 秒)": frames numbered as the timeline's header numbers
  // them, the time from the animation's start at the given rate.
  static QString Text(std::int32_t frame, std::int32_t frameCount, FrameRate rate);
};
