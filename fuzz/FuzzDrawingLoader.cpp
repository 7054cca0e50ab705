// libFuzzer target for the .nmlf readers: the one-drawing reader of versions 1
// and 3 and the animation reader of versions 1 to 3. Beyond not crashing, it
// checks the readers' promises: a refused text leaves the caller's data
// alone, and an accepted one writes out and reads back to the same content.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/CAnimationFormat.h"
#include "model/CDrawingFormat.h"

namespace {

const std::vector<CPoint> kUntouched{{7, 7}};

bool SameDrawing(const std::vector<CBezierPath>& a, const std::vector<CBezierPath>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].m_points != b[i].m_points || a[i].m_style != b[i].m_style) return false;
  }
  return true;
}

void CheckDrawingReader(std::string_view text) {
  std::vector<CBezierPath> paths{CBezierPath::FromPoints(kUntouched)};
  if (!CDrawingFormat::Parse(text, paths).Ok()) {
    if (paths.size() != 1 || paths[0].m_points != kUntouched) std::abort();
    return;
  }
  std::string written;
  if (!CDrawingFormat::Format(paths, written).Ok()) std::abort();
  std::vector<CBezierPath> again;
  if (!CDrawingFormat::Parse(written, again).Ok() || !SameDrawing(paths, again)) std::abort();
}

// The written text is canonical, so an accepted animation must write the
// same text again after a second read.
void CheckAnimationReader(std::string_view text) {
  CAnimation animation;
  animation.AppendLayer(CLayer("untouched"));
  const FrameRate rate = *FrameRate::Make(25, 2);
  const Stage stage{3, 4, Rgba{1, 2, 3, 255}};
  animation.SetRate(rate);
  animation.SetStage(stage);
  if (!CAnimationFormat::Parse(text, animation).Ok()) {
    if (animation.GetLayerCount() != 1 || animation.GetLayer(0).GetName() != "untouched") std::abort();
    if (!(animation.GetRate() == rate) || !(animation.GetStage() == stage)) std::abort();
    return;
  }
  std::string written;
  if (!CAnimationFormat::Format(animation, written).Ok()) std::abort();
  CAnimation again;
  std::string rewritten;
  if (!CAnimationFormat::Parse(written, again).Ok()) std::abort();
  if (!CAnimationFormat::Format(again, rewritten).Ok() || rewritten != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckDrawingReader(text);
  CheckAnimationReader(text);
  return 0;
}
