// libFuzzer target for the .nmlf reader. Beyond not crashing, it checks the
// reader's promises: a refused text leaves the caller's paths alone, and an
// accepted one writes out and reads back to the same drawing.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "model/CDrawingFormat.h"

namespace {

const std::vector<CPoint> kUntouched{{7, 7}};

bool SameGeometry(const std::vector<CBezierPath>& a, const std::vector<CBezierPath>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].m_points != b[i].m_points) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<CBezierPath> paths{CBezierPath::FromPoints(kUntouched)};
  if (!CDrawingFormat::Parse(text, paths).Ok()) {
    if (paths.size() != 1 || paths[0].m_points != kUntouched) std::abort();
    return 0;
  }
  std::string written;
  if (!CDrawingFormat::Format(paths, written).Ok()) std::abort();
  std::vector<CBezierPath> again;
  if (!CDrawingFormat::Parse(written, again).Ok() || !SameGeometry(paths, again)) std::abort();
  return 0;
}
