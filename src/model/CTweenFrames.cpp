/*
 * Computes a tween's in-between drawings on demand and keeps them per span, comparing the
 * keyframes at each request before a kept frame is given out.
 */
#include "model/CTweenFrames.h"

#include "model/Tweening.h"
#include "model/UnselectedCopy.h"

namespace {

// Selection is left out, as the kept copies have none.
bool SameDrawing(const std::vector<CBezierPath>& a, const std::vector<CBezierPath>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].m_points != b[i].m_points || a[i].m_style != b[i].m_style) return false;
  }
  return true;
}

}  // namespace

CTweenFrames& CTweenFrames::operator=(const CTweenFrames& other) {
  if (this != &other) m_spans.clear();
  return *this;
}

const CTweenFrames::Drawing& CTweenFrames::FrameOf(const Span& span, std::int32_t frame) const {
  const std::int32_t length = span.to - span.from;
  Kept& kept = m_spans[span.from];
  if (kept.length != length || kept.easing != span.easing || !SameDrawing(kept.from, span.fromDrawing) ||
      !SameDrawing(kept.to, span.toDrawing)) {
    // A new entry has length 0, which no span with a frame inside has, so it is filled here too.
    kept = Kept{length, span.easing, UnselectedCopy(span.fromDrawing), UnselectedCopy(span.toDrawing), {}};
  }
  const std::int32_t step = frame - span.from;
  auto found = kept.frames.find(step);
  if (found != kept.frames.end()) return found->second;
  const double fraction = span.easing.Apply(static_cast<double>(step) / static_cast<double>(length));
  ++m_made;
  // Adding to a map moves no other entry, so drawings handed out earlier stay valid.
  return kept.frames.emplace(step, tweening::Between(kept.from, kept.to, fraction)).first->second;
}
