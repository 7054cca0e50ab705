#pragma once

#include <cstdint>

// What a point of the control lies on, as the click rules see it.
struct TimeLineHit {
  enum class Region {
    Header,       // the row of frame numbers, label column included
    BelowLayers,  // under the last layer's row
    Frames,       // a cell of the frame grid
    Labels,       // a layer's label, flag box and eye included
  };
  Region region = Region::Header;
  std::int32_t frame = 0;  // for Header and Frames
  std::int32_t layer = 0;  // for Frames and Labels
  bool onFlagBox = false;  // Labels only: the pixel columns of the flag box
  bool onEye = false;      // Labels only: the pixel columns of the eye
};

// The one mapping between frames and layers and the control's pixels, shared
// by painting, clicks and the scroll ranges so that they cannot drift apart.
// Every division truncates toward zero, negative operands included, which is
// what C++ integer division does.
class CTimeLineGeometry {
 public:
  static constexpr std::int32_t kHeaderHeight = 20;
  static constexpr std::int32_t kLabelWidth = 160;
  static constexpr std::int32_t kFrameWidth = 8;
  static constexpr std::int32_t kRowHeight = 20;

  // Flag box: 11 by 11 pixels in the label column, 5 pixels below a row's top line.
  static constexpr std::int32_t kFlagBoxLeft = 138;
  static constexpr std::int32_t kFlagBoxTop = 5;
  static constexpr std::int32_t kFlagBoxSize = 11;

  // Eye: 11 by 11 pixels left of the flag box with a 3-pixel gap, on the
  // flag box's rows; open while the layer shows, a closed lid while hidden.
  // It lies inside the label column, so no other column moves.
  static constexpr std::int32_t kEyeLeft = kFlagBoxLeft - 3 - kFlagBoxSize;
  static constexpr std::int32_t kEyeTop = kFlagBoxTop;
  static constexpr std::int32_t kEyeSize = kFlagBoxSize;

  // Keyframe mark: 5 by 9 pixels in the lower half of a cell.
  static constexpr std::int32_t kMarkLeft = 2;
  static constexpr std::int32_t kMarkTop = 10;
  static constexpr std::int32_t kMarkWidth = 5;
  static constexpr std::int32_t kMarkHeight = 9;
  // A tween's arrow: its line's offset from the row's top, above the marks,
  // and the reach of its head's two strokes.
  static constexpr std::int32_t kTweenArrowTop = 5;
  static constexpr std::int32_t kTweenArrowHead = 2;

  // Text is placed one pixel inside the header and a row.
  static constexpr std::int32_t kTextInset = 1;

  // Names and flag boxes are drawn for the first kMaxPaintedLayers layers only;
  // horizontal grid lines for one more.
  static constexpr std::int32_t kMaxPaintedLayers = 200;

  // Frames are numbered every kNumberStep frames and shaded every kShadeStep.
  static constexpr std::int32_t kNumberStep = 10;
  static constexpr std::int32_t kShadeStep = 5;

  // width and height are the client area's; the click rules do not need them.
  CTimeLineGeometry(std::int32_t firstFrame, std::int32_t firstLayer, std::int32_t layerCount,
                    std::int32_t width = 0, std::int32_t height = 0);

  std::int32_t Width() const { return m_width; }
  std::int32_t Height() const { return m_height; }

  // x of the grid line at the left edge of the frame's column.
  std::int32_t FrameLeft(std::int32_t frame) const;
  // y of the grid line at the top of the layer's row.
  std::int32_t RowTop(std::int32_t layer) const;
  // x of the playhead line: the middle pixel column of the frame's cell.
  std::int32_t PlayheadX(std::int32_t frame) const;

  // The last frame and layer treated as visible; either may lie before the
  // first one when the client area is too small for a single column or row.
  std::int32_t LastVisibleFrame() const;
  std::int32_t LastVisibleRow() const;
  // The bottom of the last layer's row, clipped to the client area.
  std::int32_t RowsBottom() const;

  // The frame whose column holds pixel column x, and the layer whose row holds
  // pixel row y, counted from the scroll origin.
  std::int32_t FrameAt(std::int32_t x) const;
  std::int32_t LayerAt(std::int32_t y) const;
  TimeLineHit HitTest(std::int32_t x, std::int32_t y) const;

  // The first multiple of step that loops over the visible frames start at.
  std::int32_t FirstVisibleMultiple(std::int32_t step) const;

  // The scroll bars' maxima (their minimum is 0) from the control's outer
  // size, scroll bars included; never below 1.
  static std::int32_t HorizontalScrollMaximum(std::int32_t outerWidth, std::int32_t frameCount);
  static std::int32_t VerticalScrollMaximum(std::int32_t outerHeight, std::int32_t layerCount);

 private:
  std::int32_t m_firstFrame;
  std::int32_t m_firstLayer;
  std::int32_t m_layerCount;
  std::int32_t m_width;
  std::int32_t m_height;
};
