#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

class CAnimation;

// What the user decides about the autosaves left by programs that ended
// without saving.
enum class RecoveryAnswer {
  Restore,  // open the newest as an unsaved drawing
  Discard,  // remove them all
  Later,    // leave them for the next start
};

// One autosave as the recovery question shows it.
struct RecoveryOffer {
  // The longest sides of a thumbnail, in pixels.
  static constexpr QSize kThumbnailBox{160, 120};

  QString title;
  QDateTime written;
  // Frame 0 of the drawing, scaled down; null when the file cannot be read.
  QImage thumbnail;

  // Frame 0 of the animation at most kThumbnailBox large, aspect kept.
  static QImage Thumbnail(const CAnimation& animation);
};
