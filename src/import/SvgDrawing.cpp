#include "import/SvgDrawing.h"

namespace {

// The start of the UTF-8 sequence that holds byte `at`.
std::size_t CharacterStart(const std::string& text, std::size_t at) {
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

}  // namespace

std::vector<CBezierPath> SvgDrawing::AllPaths() const {
  std::vector<CBezierPath> paths;
  for (const Layer& layer : layers) paths.insert(paths.end(), layer.paths.begin(), layer.paths.end());
  return paths;
}

std::string SvgDrawing::LayerName(const std::string& text) {
  std::string name;
  bool blank = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Runs of blanks and line breaks, as XML text has them, become one blank.
    if (byte < 0x20 || byte == 0x7F || c == ' ') {
      blank = true;
      continue;
    }
    if (blank && !name.empty()) name += ' ';
    blank = false;
    name += c;
  }
  if (name.size() > CLayer::kMaxNameBytes) name.resize(CharacterStart(name, CLayer::kMaxNameBytes));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return CLayer::IsValidName(name) ? name : std::string();
}

FileResult SvgDrawing::ToAnimation(CAnimation& animation) const {
  const auto count = static_cast<std::int64_t>(layers.size());
  if (count > CAnimation::kMaxLayers) return FileResult::Failure(FileError::TooManyLayers, 0, count);
  // Names first, bottom up, so that unnamed layers are numbered as the user
  // would have added them.
  CAnimation named;
  for (const Layer& layer : layers) named.AppendLayer(CLayer(layer.name.empty() ? named.NextLayerName() : layer.name));
  if (layers.empty()) named.AppendLayer(CLayer(named.NextLayerName()));
  CAnimation result;
  for (std::int32_t row = named.GetLayerCount() - 1; row >= 0; --row) {
    CLayer layer = CLayer::WithEmptyKeyFrame(named.GetLayer(row).GetName());
    if (!layers.empty()) layer.SetKeyFrame(0, layers[static_cast<std::size_t>(row)].paths);
    result.AppendLayer(std::move(layer));
  }
  animation = std::move(result);
  return {};
}
