#pragma once

#include <cstdint>
#include <vector>

#include "framework/CView.h"
#include "model/CNimloStudioDoc.h"

namespace fixtures {

// A view that only notes the hints of the updates it is sent.
class HintRecorder : public CView {
 public:
  void OnUpdate(CView*, long hint, void*) override { m_hints.push_back(hint); }
  std::vector<long> m_hints;
};

// A straight one-segment path starting at (x, 0).
inline CBezierPath Segment(std::int32_t x) {
  return CBezierPath::FromPoints({{x, 0}, {x + 1, 0}, {x + 2, 0}, {x + 3, 0}});
}

// Appends a path to the edited drawing as one step, as a tool's gesture does.
inline void Draw(CNimloStudioDoc& doc, std::int32_t x) {
  doc.BeginEdit();
  doc.m_paths.push_back(Segment(x));
  doc.m_currentPath = doc.PathCount() - 1;
  doc.SetModifiedFlag();
  doc.EndEdit();
}

}  // namespace fixtures
