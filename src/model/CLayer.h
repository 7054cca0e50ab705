#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FrameKind.h"
#include "model/CBezierPath.h"
#include "model/CTweenFrames.h"
#include "model/Easing.h"

// One row of an animation: its name, its flag and its frames. Frames are
// numbered from 0 up to GetFrameCount() - 1. A keyframe holds its own drawing;
// the frames after it continue it up to the next keyframe or the layer's end.
// Frames before the first keyframe, and every frame past the end, show
// nothing. A keyframe may start a tween: the frames up to the next keyframe
// then show drawings computed between the two, kept once made. Keyframes live in a sorted map, so a layer costs memory per
// keyframe, not per frame.
//
// The edits answer whether they changed the layer; one that cannot act (a
// negative frame, a keyframe where there is none, a count past the limit)
// leaves the layer as it was.
class CLayer {
 public:
  using Drawing = std::vector<CBezierPath>;

  // The most frames a layer may hold; the file format keeps the same limit.
  static constexpr std::int32_t kMaxFrames = 100'000;
  // The longest name, in bytes of UTF-8.
  static constexpr std::size_t kMaxNameBytes = 256;

  // A layer without frames, its flag false. The name must be valid.
  explicit CLayer(std::string name);
  // A layer of one frame: an empty keyframe at frame 0, as new layers start.
  static CLayer WithEmptyKeyFrame(std::string name);

  // A name fits on one line of a file and reads back the same: 1 to
  // kMaxNameBytes bytes of well-formed UTF-8, no control characters (C0,
  // DEL or C1: U+0000-U+001F, U+007F-U+009F), no blank at either end.
  static bool IsValidName(std::string_view name);

  const std::string& GetName() const { return m_name; }
  // Refuses an invalid name.
  bool SetName(std::string name);
  bool GetFlag() const { return m_flag; }
  void SetFlag(bool flag) { m_flag = flag; }
  // A hidden layer is neither painted, exported nor printed; the opacity
  // (0 to 100 per cent) scales the whole layer's picture.
  static constexpr std::int32_t kOpaque = 100;
  bool IsVisible() const { return m_visible; }
  void SetVisible(bool visible) { m_visible = visible; }
  std::int32_t GetOpacity() const { return m_opacity; }
  void SetOpacity(std::int32_t percent) { m_opacity = percent < 0 ? 0 : (percent > kOpaque ? kOpaque : percent); }
  std::int32_t GetFrameCount() const { return m_frameCount; }
  const std::map<std::int32_t, Drawing>& GetKeyFrames() const { return m_keys; }

  // The keyframe whose drawing frame shows, if any.
  std::optional<std::int32_t> KeyFrameShownAt(std::int32_t frame) const;
  // The drawing frame shows, or none: a computed one inside a tween, valid
  // until the tween's keyframes change.
  const Drawing* DrawingAt(std::int32_t frame) const;
  // The drawing an edit at frame changes: that of the keyframe it continues.
  Drawing* EditableDrawingAt(std::int32_t frame);
  FrameKind KindAt(std::int32_t frame) const;
  // The keyframe before the one frame shows (before frame itself where it
  // shows none), and the first keyframe after frame: the neighbours an
  // onion skin shows.
  std::optional<std::int32_t> PreviousKeyFrame(std::int32_t frame) const;
  std::optional<std::int32_t> NextKeyFrame(std::int32_t frame) const;

  // The tweens by the keyframe each starts at; a tween always has a keyframe
  // after its own.
  const std::map<std::int32_t, Easing>& GetTweens() const { return m_tweens; }
  // A frame a tween computes: strictly between the tween's keyframes, both
  // of which hold paths, with its eased fraction of the way.
  struct TweenFrame {
    std::int32_t from = 0;
    std::int32_t to = 0;
    double fraction = 0.0;
  };
  std::optional<TweenFrame> TweenAt(std::int32_t frame) const;
  // The keyframe whose tween runs through frame (the keyframe itself
  // included), whether or not its frames can be computed.
  std::optional<std::int32_t> TweenKeyAt(std::int32_t frame) const;
  // Only a keyframe with another after it starts a tween.
  bool CanStartTween(std::int32_t key) const;
  // Makes or changes the tween at key; false where it cannot start one or
  // already has this easing.
  bool SetTween(std::int32_t key, Easing easing);
  bool RemoveTween(std::int32_t key);
  // The frames computed so far.
  const CTweenFrames& GetTweenFrames() const { return m_tweenFrames; }

  // Makes frame one longer where the layer holds it, the later frames moving
  // right; past the end, the layer grows up to and including frame.
  bool InsertFrame(std::int32_t frame);
  // Turns frame into a keyframe holding a copy of the drawing it shows (the
  // layer first growing up to frame when frame lies past its end). Not on a
  // keyframe. Inside a tween, the new keyframe holds the computed drawing
  // and starts a tween of the same easing, splitting it in two.
  bool InsertKeyFrame(std::int32_t frame);
  // As InsertKeyFrame, with an empty drawing.
  bool InsertEmptyKeyFrame(std::int32_t frame);
  // Removes frame, the later frames moving left. A keyframe followed by a
  // frame that continues it keeps its drawing, which then starts at the same
  // frame; a keyframe of one frame goes with its drawing.
  bool RemoveFrame(std::int32_t frame);
  // Removes the keyframe at frame with its drawing: its frames continue the
  // keyframe before, or show nothing where there is none.
  bool ClearKeyFrame(std::int32_t frame);
  // Moves the keyframe at from, with its drawing, to another frame that has
  // none, the layer growing to hold it; the frames before it then continue
  // the keyframe before, as after ClearKeyFrame.
  bool MoveKeyFrame(std::int32_t from, std::int32_t to);
  // Makes the layer count frames long (1 to kMaxFrames): a longer layer
  // continues its last keyframe, a shorter one loses the keyframes from
  // count on with their drawings.
  bool ResizeTo(std::int32_t count);

  // For a reader that has checked its input: the layer grows to count frames,
  // and a keyframe is set with its drawing. Both refuse what the layer's
  // rules forbid (a count beyond the limit or below a keyframe, a keyframe
  // outside the frames).
  bool SetFrameCount(std::int32_t count);
  bool SetKeyFrame(std::int32_t frame, Drawing drawing);

 private:
  bool GrowToHold(std::int32_t frame);
  bool AddKeyFrame(std::int32_t frame, Drawing drawing);
  // Moves every keyframe after frame by delta.
  void ShiftKeysAfter(std::int32_t frame, std::int32_t delta);
  // After keyframes went or moved: no tween without a keyframe to run to,
  // and no computed frame of the old places.
  void KeysChanged();

  std::string m_name;
  bool m_flag = false;
  bool m_visible = true;
  std::int32_t m_opacity = kOpaque;
  std::int32_t m_frameCount = 0;
  std::map<std::int32_t, Drawing> m_keys;
  std::map<std::int32_t, Easing> m_tweens;
  CTweenFrames m_tweenFrames;
};
