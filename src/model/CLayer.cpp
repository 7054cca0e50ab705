/*
 * Keeps a layer's keyframes and tweens in two maps sorted by frame number, and works out what a
 * frame shows by finding the nearest key at or before it. DrawingAt asks TweenAt first and falls
 * back to the keyframe's stored drawing. An edit that moves or drops a key has to treat the tween
 * entry of the same number alike, which is why ShiftKeysAfter and KeysChanged follow such edits;
 * both also clear the computed frames in m_tweenFrames.
 */
#include "model/CLayer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "model/Tweening.h"
#include "model/UnselectedCopy.h"

namespace {

// C0, DEL and C1: the code points Unicode counts as control characters.
bool IsControl(std::uint32_t code) { return code < 0x20 || (code >= 0x7f && code <= 0x9f); }

bool IsBlank(char c) { return c == ' '; }

// The code point of well-formed UTF-8 starting at text[i], i moved past it;
// nullopt for a stray or missing continuation byte, an overlong form, a
// surrogate or anything above U+10FFFF.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& i) {
  // Read as unsigned, since a plain char may be signed and a byte from 0x80 up would then be
  // negative in the comparisons below.
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  std::uint32_t code = 0;
  std::uint32_t lowest = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xe0) == 0xc0) {
    length = 2, code = lead & 0x1f, lowest = 0x80;
  } else if ((lead & 0xf0) == 0xe0) {
    length = 3, code = lead & 0x0f, lowest = 0x800;
  } else if ((lead & 0xf8) == 0xf0) {
    length = 4, code = lead & 0x07, lowest = 0x10000;
  } else {
    return std::nullopt;
  }
  // Checked before the loop so that a sequence cut off by the end of the text is refused without
  // reading past it.
  if (text.size() - i < length) return std::nullopt;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xc0) != 0x80) return std::nullopt;
    // Each continuation byte adds six bits: E3 81 82 starts as 0x3, becomes 0xC1 and ends as
    // 0x3042.
    code = (code << 6) | (next & 0x3f);
  }
  // The lowest value belongs to the length: C0 80 would decode to 0, which is below 0x80 and so
  // refused.
  if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return std::nullopt;
  i += length;
  return code;
}

}  // namespace

CLayer::CLayer(std::string name) : m_name(std::move(name)) {}

CLayer CLayer::WithEmptyKeyFrame(std::string name) {
  CLayer layer(std::move(name));
  layer.InsertEmptyKeyFrame(0);
  return layer;
}

bool CLayer::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameBytes) return false;
  // front() and back() need a non-empty name, which the line above has made sure of.
  if (IsBlank(name.front()) || IsBlank(name.back())) return false;
  // The C1 controls are two bytes of UTF-8 each, so the text is judged by
  // code points, not bytes.
  std::size_t i = 0;
  while (i < name.size()) {
    const std::optional<std::uint32_t> code = NextCodePoint(name, i);
    if (!code || IsControl(*code)) return false;
  }
  return true;
}

bool CLayer::SetName(std::string name) {
  if (!IsValidName(name)) return false;
  m_name = std::move(name);
  return true;
}

std::optional<std::int32_t> CLayer::KeyFrameShownAt(std::int32_t frame) const {
  if (frame < 0 || frame >= m_frameCount) return std::nullopt;
  // With keys 0 and 10, frame 9 finds 10 and steps back to 0, while frame 10 finds the end and
  // steps back to 10 itself.
  auto it = m_keys.upper_bound(frame);
  if (it == m_keys.begin()) return std::nullopt;
  return std::prev(it)->first;
}

const CLayer::Drawing* CLayer::DrawingAt(std::int32_t frame) const {
  // Asked first because KeyFrameShownAt would answer the tween's starting keyframe for these
  // frames.
  if (const std::optional<TweenFrame> tween = TweenAt(frame)) {
    const CTweenFrames::Span span{tween->from, tween->to, m_keys.at(tween->from), m_keys.at(tween->to),
                                  m_tweens.at(tween->from)};
    return &m_tweenFrames.FrameOf(span, frame);
  }
  const std::optional<std::int32_t> key = KeyFrameShownAt(frame);
  return key ? &m_keys.at(*key) : nullptr;
}

// Inside a tween this answers the drawing of the keyframe the tween starts at, not the computed
// one.
CLayer::Drawing* CLayer::EditableDrawingAt(std::int32_t frame) {
  const std::optional<std::int32_t> key = KeyFrameShownAt(frame);
  return key ? &m_keys.at(*key) : nullptr;
}

FrameKind CLayer::KindAt(std::int32_t frame) const {
  const std::optional<std::int32_t> key = KeyFrameShownAt(frame);
  if (!key) return FrameKind::Empty;
  // Judged by the tween entry alone, so a tween whose frames cannot be computed still shows as
  // one.
  if (*key != frame) return m_tweens.count(*key) > 0 ? FrameKind::Tween : FrameKind::Continue;
  return m_keys.at(*key).empty() ? FrameKind::HollowKey : FrameKind::SolidKey;
}

std::optional<std::int32_t> CLayer::PreviousKeyFrame(std::int32_t frame) const {
  // With keys 0, 10 and 20, frame 15 shows 10, so the answer is 0; a frame past the end shows none
  // and gets 20.
  const std::int32_t before = KeyFrameShownAt(frame).value_or(frame);
  auto it = m_keys.lower_bound(before);
  if (it == m_keys.begin()) return std::nullopt;
  return std::prev(it)->first;
}

std::optional<std::int32_t> CLayer::NextKeyFrame(std::int32_t frame) const {
  auto it = m_keys.upper_bound(frame);
  if (it == m_keys.end()) return std::nullopt;
  return it->first;
}

std::optional<std::int32_t> CLayer::TweenKeyAt(std::int32_t frame) const {
  const std::optional<std::int32_t> key = KeyFrameShownAt(frame);
  if (!key || m_tweens.count(*key) == 0) return std::nullopt;
  return key;
}

std::optional<CLayer::TweenFrame> CLayer::TweenAt(std::int32_t frame) const {
  const std::optional<std::int32_t> key = TweenKeyAt(frame);
  if (!key || *key == frame) return std::nullopt;
  const auto next = m_keys.upper_bound(*key);
  if (next == m_keys.end() || !tweening::CanTween(m_keys.at(*key), next->second)) return std::nullopt;
  // From key 10 to key 20, frame 15 gives 0.5; the key itself was ruled out above, so the share
  // lies strictly between 0 and 1.
  const double share = static_cast<double>(frame - *key) / static_cast<double>(next->first - *key);
  return TweenFrame{*key, next->first, m_tweens.at(*key).Apply(share)};
}

bool CLayer::CanStartTween(std::int32_t key) const {
  return m_keys.count(key) > 0 && m_keys.upper_bound(key) != m_keys.end();
}

bool CLayer::SetTween(std::int32_t key, Easing easing) {
  if (!CanStartTween(key)) return false;
  const auto found = m_tweens.find(key);
  if (found != m_tweens.end() && found->second == easing) return false;
  m_tweens[key] = easing;
  return true;
}

bool CLayer::RemoveTween(std::int32_t key) { return m_tweens.erase(key) > 0; }

bool CLayer::InsertFrame(std::int32_t frame) {
  if (frame < 0) return false;
  if (frame >= m_frameCount) return GrowToHold(frame);
  // Tested before the keys are shifted, so that a full layer is left untouched.
  if (m_frameCount >= kMaxFrames) return false;
  ShiftKeysAfter(frame, 1);
  ++m_frameCount;
  return true;
}

bool CLayer::InsertKeyFrame(std::int32_t frame) {
  if (frame < 0 || frame >= kMaxFrames || m_keys.count(frame) > 0) return false;
  // Past the end, the last frame decides what is copied; in a layer without frames that is frame
  // -1, which shows nothing.
  const std::optional<std::int32_t> shown = KeyFrameShownAt(frame < m_frameCount ? frame : m_frameCount - 1);
  if (TweenAt(frame)) {
    // Copied before the key is added: from then on frame is a keyframe and DrawingAt would no
    // longer answer the computed drawing.
    Drawing computed = UnselectedCopy(*DrawingAt(frame));
    const Easing easing = m_tweens.at(*shown);
    AddKeyFrame(frame, std::move(computed));
    // The first half keeps its entry at the old key, so a tween from 0 to 10 split at 4 runs from
    // 0 to 4 and from 4 to 10.
    m_tweens[frame] = easing;
    KeysChanged();
    return true;
  }
  Drawing copy = shown ? UnselectedCopy(m_keys.at(*shown)) : Drawing{};
  return AddKeyFrame(frame, std::move(copy));
}

bool CLayer::InsertEmptyKeyFrame(std::int32_t frame) { return AddKeyFrame(frame, Drawing{}); }

bool CLayer::RemoveFrame(std::int32_t frame) {
  if (frame < 0 || frame >= m_frameCount) return false;
  const auto key = m_keys.find(frame);
  if (key != m_keys.end() && (frame + 1 >= m_frameCount || m_keys.count(frame + 1) > 0)) {
    // Must go before the shift: with keys 3 and 4, removing frame 3 moves key 4 onto 3, and a map
    // refuses a node whose key is taken.
    m_keys.erase(key);
    m_tweens.erase(frame);
  }
  ShiftKeysAfter(frame, -1);
  --m_frameCount;
  KeysChanged();
  return true;
}

bool CLayer::ClearKeyFrame(std::int32_t frame) {
  if (m_keys.erase(frame) == 0) return false;
  m_tweens.erase(frame);
  KeysChanged();
  return true;
}

bool CLayer::MoveKeyFrame(std::int32_t from, std::int32_t to) {
  // GrowToHold stands last because it changes the layer; the earlier tests must have passed by
  // then.
  if (from == to || m_keys.count(from) == 0 || m_keys.count(to) > 0 || !GrowToHold(to)) return false;
  auto node = m_keys.extract(from);
  node.key() = to;
  m_keys.insert(std::move(node));
  if (auto tween = m_tweens.extract(from)) {
    tween.key() = to;
    m_tweens.insert(std::move(tween));
  }
  // With keys 0, 5 and 10, moving 5 to 12 makes it the last key, so a tween it started is dropped
  // here.
  KeysChanged();
  return true;
}

bool CLayer::ResizeTo(std::int32_t count) {
  if (count < 1 || count > kMaxFrames || count == m_frameCount) return false;
  // Tweens of the erased keys, and one left without a key to run to, are dropped by KeysChanged
  // below.
  m_keys.erase(m_keys.lower_bound(count), m_keys.end());
  m_frameCount = count;
  KeysChanged();
  return true;
}

bool CLayer::SetFrameCount(std::int32_t count) {
  if (count < 0 || count > kMaxFrames) return false;
  if (!m_keys.empty() && m_keys.rbegin()->first >= count) return false;
  m_frameCount = count;
  return true;
}

bool CLayer::SetKeyFrame(std::int32_t frame, Drawing drawing) {
  // A new layer has no frames, so a reader has to call SetFrameCount before its first keyframe.
  if (frame < 0 || frame >= m_frameCount) return false;
  m_keys[frame] = std::move(drawing);
  return true;
}

bool CLayer::GrowToHold(std::int32_t frame) {
  if (frame < 0 || frame >= kMaxFrames) return false;
  if (frame >= m_frameCount) m_frameCount = frame + 1;
  return true;
}

bool CLayer::AddKeyFrame(std::int32_t frame, Drawing drawing) {
  if (frame < 0 || frame >= kMaxFrames || m_keys.count(frame) > 0) return false;
  GrowToHold(frame);
  m_keys.emplace(frame, std::move(drawing));
  return true;
}

void CLayer::ShiftKeysAfter(std::int32_t frame, std::int32_t delta) {
  // Moving right starts at the last key and moving left at the first, so that
  // no key lands on one that has not moved yet.
  std::vector<std::int32_t> frames;
  // The positions are gathered first, because moving nodes while walking the map would meet the
  // moved ones again.
  for (auto it = m_keys.upper_bound(frame); it != m_keys.end(); ++it) frames.push_back(it->first);
  if (delta > 0) std::reverse(frames.begin(), frames.end());
  for (const std::int32_t from : frames) {
    auto node = m_keys.extract(from);
    node.key() = from + delta;
    m_keys.insert(std::move(node));
    if (auto tween = m_tweens.extract(from)) {
      tween.key() = from + delta;
      m_tweens.insert(std::move(tween));
    }
  }
  m_tweenFrames.Clear();
}

void CLayer::KeysChanged() {
  // CanStartTween reads m_keys, so this has to run after the keys have reached their final places.
  std::erase_if(m_tweens, [this](const auto& tween) { return !CanStartTween(tween.first); });
  m_tweenFrames.Clear();
}
