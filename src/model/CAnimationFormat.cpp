/*
 * Converts an animation to and from its line-based text. Reading goes through Parser, which takes
 * the header first, lets the version decide which lines may follow, and fills a local animation
 * that replaces the caller's only when the text is valid to its end. Writing checks the animation
 * against the same limits, picks the lowest version that can hold it and adds the lines in the
 * order Parser expects. The two halves share the keywords and the easing table, so a change to one
 * side needs its match on the other.
 */
#include "model/CAnimationFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "model/CDrawingFormat.h"
#include "model/CFormatReader.h"

namespace {

constexpr std::string_view kRateKeyword = "rate";
constexpr std::string_view kLayersKeyword = "layers";
constexpr std::string_view kLayerKeyword = "layer";
constexpr std::string_view kFlagKeyword = "flag";
constexpr std::string_view kFramesKeyword = "frames";
constexpr std::string_view kKeysKeyword = "keys";
constexpr std::string_view kKeyKeyword = "key";
constexpr std::string_view kVisibleKeyword = "visible";
constexpr std::string_view kOpacityKeyword = "opacity";
constexpr std::string_view kPathsKeyword = "paths";
constexpr std::string_view kStageKeyword = "stage";
constexpr std::string_view kBackgroundKeyword = "background";
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::size_t kHexColourLength = 7;  // "#rrggbb"

// Takes capitals too, though the writer produces only small letters.
std::optional<std::uint8_t> HexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return std::nullopt;
}

// "#rrggbb" in either case: a background has no alpha.
std::optional<Rgba> ParseOpaqueColour(std::string_view text) {
  // The length is settled first, which keeps every index below inside the text.
  if (text.size() != kHexColourLength || text[0] != '#') return std::nullopt;
  std::uint8_t channels[3] = {};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::optional<std::uint8_t> high = HexDigit(text[1 + 2 * i]);
    const std::optional<std::uint8_t> low = HexDigit(text[2 + 2 * i]);
    if (!high || !low) return std::nullopt;
    // Two digits make one channel: "1f" is 1 * 16 + 15 = 31.
    channels[i] = static_cast<std::uint8_t>(*high * 16 + *low);
  }
  return Rgba{channels[0], channels[1], channels[2], 255};
}

// The reverse of ParseOpaqueColour: 31 is split into 1 and 15 and written as "1f". Alpha is not
// written; the reader sets it to 255.
void AppendOpaqueColour(std::string& text, const Rgba& colour) {
  text.push_back('#');
  for (const std::uint8_t value : {colour.r, colour.g, colour.b}) {
    text.push_back(kHexDigits[value >> 4]);
    text.push_back(kHexDigits[value & 0x0F]);
  }
}

// Lets Format leave out the stage line, in which case ReadStage keeps the size a new Stage starts
// with.
bool HasDefaultSize(const Stage& stage) {
  return stage.width == Stage::kDefaultWidth && stage.height == Stage::kDefaultHeight;
}

constexpr std::string_view kTweenKeyword = "tween";
constexpr std::string_view kCubicEasing = "cubic";

struct NamedEasing {
  std::string_view name;
  Easing::Kind kind;
};
// Serves both directions: ParseEasing looks up the name, AppendEasing the kind. A kind that is
// missing here would be written as cubic with its handles and read back as a custom one.
constexpr std::array<NamedEasing, 4> kNamedEasings{{{"linear", Easing::Kind::Linear},
                                                    {"ease-in", Easing::Kind::EaseIn},
                                                    {"ease-out", Easing::Kind::EaseOut},
                                                    {"ease-in-out", Easing::Kind::EaseInOut}}};

// Splits at blanks, however many stand together, without producing empty words. The words are
// views into the text and last only as long as it does.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && CFormatReader::IsBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !CFormatReader::IsBlank(text[i])) ++i;
    // Nothing is left to add when the text ends in blanks.
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// A decimal as the writer writes it: an optional minus, 1 to 3 digits, and
// optionally a point and 1 to 6 digits.
std::optional<double> ParseHandle(std::string_view text) {
  // The shape is checked by hand because from_chars alone would also take "1e2", "inf" or "nan".
  // "-0.25" passes; "-", ".5", "1." and "1000" do not.
  std::size_t i = text.substr(0, 1) == "-" ? 1 : 0;
  const auto digits = [&]() {
    const std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  const std::size_t whole = digits();
  if (whole < 1 || whole > 3) return std::nullopt;
  if (i < text.size()) {
    if (text[i] != '.') return std::nullopt;
    ++i;
    const std::size_t fraction = digits();
    if (fraction < 1 || fraction > 6 || i != text.size()) return std::nullopt;
  }
  double value = 0.0;
  // The whole text has to be used up, so the value is exactly what the digits say.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The words after "tween": a named easing, or "cubic" and four handles.
std::optional<Easing> ParseEasing(const std::vector<std::string_view>& words) {
  // A single word has to be one of the names; "cubic" without its handles is refused here.
  if (words.size() == 1) {
    for (const NamedEasing& named : kNamedEasings) {
      if (words[0] == named.name) return Easing{named.kind};
    }
    return std::nullopt;
  }
  // Five words are the keyword and x1, y1, x2, y2, the order in which AppendEasing writes them.
  if (words.size() != 5 || words[0] != kCubicEasing) return std::nullopt;
  std::array<double, 4> handles{};
  for (std::size_t i = 0; i < handles.size(); ++i) {
    const std::optional<double> value = ParseHandle(words[i + 1]);
    if (!value) return std::nullopt;
    handles[i] = *value;
  }
  // Well-formed numbers can still make an unusable curve, so the four are judged together before
  // an Easing is made.
  if (!Easing::IsValidHandles(handles[0], handles[1], handles[2], handles[3])) return std::nullopt;
  return Easing::Custom(handles[0], handles[1], handles[2], handles[3]);
}

// Writes at most six decimals, the most ParseHandle takes, without needless zeros: 0.25 becomes
// "0.250000" and then "0.25".
void AppendHandle(std::string& out, double value) {
  std::array<char, 32> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 6);
  std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  while (text.back() == '0') text.remove_suffix(1);
  if (text.back() == '.') text.remove_suffix(1);
  // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0".
  if (text == "-0") text = "0";
  out.append(text);
}

// Starts with a blank because it continues the key line that Format has begun; the caller ends the
// line.
void AppendEasing(std::string& out, const Easing& easing) {
  out.push_back(' ');
  out.append(kTweenKeyword);
  out.push_back(' ');
  for (const NamedEasing& named : kNamedEasings) {
    if (easing.kind == named.kind) {
      out.append(named.name);
      return;
    }
  }
  out.append(kCubicEasing);
  for (const double handle : {easing.x1, easing.y1, easing.x2, easing.y2}) {
    out.push_back(' ');
    AppendHandle(out, handle);
  }
}

// A layer with this look needs neither a visible nor an opacity line, and so does not call for a
// newer version.
bool IsDefaultLook(const CLayer& layer) { return layer.IsVisible() && layer.GetOpacity() == CLayer::kOpaque; }

// Reads one text once, from top to bottom. Each Read method takes its own lines and leaves the
// reader at the next, so the order of the calls is the order of the file. The first failure is
// passed straight up. The path and point budget and the keyframe count run on across all layers,
// so the limits hold for the whole text and not for each layer.
class Parser {
 public:
  Parser(std::string_view text, const CAnimationFormat::Limits& limits) : m_reader(text), m_limits(limits) {}

  FileResult Run(CAnimation& animation) {
    std::int64_t version = 0;
    FileResult result = m_reader.ReadHeader(CAnimationFormat::kNewestVersion, version);
    if (!result.Ok()) return result;
    // Kept for the methods below, which accept some lines only from a certain version on.
    m_version = version;
    // Version 3 holds either kind of text; a drawing starts with its paths.
    const bool drawing = version == CDrawingFormat::kVersion ||
                         (version >= CDrawingFormat::kStyledVersion && m_reader.PeekKeyword() == kPathsKeyword);
    // Everything is read into a local animation, so a failure halfway leaves the caller's
    // untouched.
    CAnimation parsed;
    result = drawing ? ReadDrawingText(parsed) : ReadAnimationText(parsed);
    if (!result.Ok()) return result;
    // The end is checked before the result is handed over, so a text that breaks off after its
    // last layer does not count as read.
    result = m_reader.ReadEnd();
    if (!result.Ok()) return result;
    animation = std::move(parsed);
    return {};
  }

 private:
  // A drawing has no layers or rate of its own; it becomes the bottom layer of a new document and
  // takes the rest from there.
  FileResult ReadDrawingText(CAnimation& animation) {
    CLayer::Drawing drawing;
    FileResult result = m_reader.ReadDrawing(drawing, m_budget);
    if (!result.Ok()) return result;
    animation = CAnimation::FromDrawing(std::move(drawing));
    return {};
  }

  FileResult ReadAnimationText(CAnimation& animation) {
    // Older versions hold a whole rate only, so a fraction is accepted from version 4 on.
    FileResult result = m_version >= CAnimationFormat::kVersion4 ? ReadFractionalRate(animation) : ReadRate(animation);
    if (!result.Ok()) return result;
    if (m_version >= CAnimationFormat::kVersion4) {
      result = ReadStage(animation);
      if (!result.Ok()) return result;
    }
    std::int64_t layerCount = 0;
    result = m_reader.ReadCountLine(kLayersKeyword, layerCount);
    if (!result.Ok()) return result;
    // The announced number is checked before any layer is read, so an excessive one fails at once.
    if (layerCount > m_limits.layers) return FileResult::Failure(FileError::TooManyLayers, m_reader.Line(), layerCount);
    if (layerCount == 0) return m_reader.Malformed();
    for (std::int64_t i = 0; i < layerCount; ++i) {
      result = ReadLayer(animation);
      if (!result.Ok()) return result;
    }
    return {};
  }

  FileResult ReadRate(CAnimation& animation) {
    std::int64_t rate = 0;
    FileResult result = m_reader.ReadCountLine(kRateKeyword, rate);
    if (!result.Ok()) return result;
    // The range is tested on the 64-bit value, because casting first could turn a huge number into
    // one that looks valid.
    if (rate < CAnimation::kMinFrameRate || rate > CAnimation::kMaxFrameRate || !animation.SetFrameRate(static_cast<std::int32_t>(rate)))
      return FileResult::Failure(FileError::BadFrameRate, m_reader.Line(), rate);
    return {};
  }

  // "rate N" or "rate N/D": digits only, a denominator above 0.
  FileResult ReadFractionalRate(CAnimation& animation) {
    CFormatReader::Fields line;
    FileResult result = m_reader.ReadLine(line);
    if (!result.Ok()) return result;
    if (line.count != 2 || line.field[0] != kRateKeyword) return m_reader.Malformed();
    const std::string_view text = line.field[1];
    const std::size_t slash = text.find('/');
    // Without a slash, find gives npos and substr takes the whole word, while the denominator
    // stays 1. "30000/1001" is split into 30000 and 1001.
    const std::optional<std::int64_t> numerator = CFormatReader::ParseInteger(text.substr(0, slash));
    std::optional<std::int64_t> denominator = 1;
    if (slash != std::string_view::npos) denominator = CFormatReader::ParseInteger(text.substr(slash + 1));
    // Refusing a zero denominator here also protects the division in the failure below, which
    // reports whole frames per second: 29 for 30000/1001.
    if (!numerator || !denominator || *numerator < 0 || *denominator <= 0) return m_reader.Malformed();
    const std::optional<FrameRate> rate = FrameRate::Make(*numerator, *denominator);
    if (!rate) return FileResult::Failure(FileError::BadFrameRate, m_reader.Line(), *numerator / *denominator);
    animation.SetRate(*rate);
    return {};
  }

  // The optional "stage W H" and "background #rrggbb" lines, in that order.
  FileResult ReadStage(CAnimation& animation) {
    Stage stage;
    // Peeking takes nothing from the reader, so a missing line leaves the next one in place and
    // the stage keeps its starting value.
    if (m_reader.PeekKeyword() == kStageKeyword) {
      CFormatReader::Fields line;
      FileResult result = m_reader.ReadLine(line);
      if (!result.Ok()) return result;
      if (line.count != 3) return m_reader.Malformed();
      const std::optional<std::int64_t> width = CFormatReader::ParseInteger(line.field[1]);
      const std::optional<std::int64_t> height = CFormatReader::ParseInteger(line.field[2]);
      // Both sides are checked as 64-bit numbers before they are narrowed.
      if (!width || !height || !Stage::IsValidSide(*width) || !Stage::IsValidSide(*height)) return m_reader.Malformed();
      stage.width = static_cast<std::int32_t>(*width);
      stage.height = static_cast<std::int32_t>(*height);
    }
    if (m_reader.PeekKeyword() == kBackgroundKeyword) {
      CFormatReader::Fields line;
      FileResult result = m_reader.ReadLine(line);
      if (!result.Ok()) return result;
      const std::optional<Rgba> colour = line.count == 2 ? ParseOpaqueColour(line.field[1]) : std::nullopt;
      if (!colour) return m_reader.Malformed();
      stage.background = *colour;
    }
    animation.SetStage(stage);
    return {};
  }

  FileResult ReadLayer(CAnimation& animation) {
    std::string_view name;
    FileResult result = m_reader.ReadTextLine(kLayerKeyword, name);
    if (!result.Ok()) return result;
    if (!CLayer::IsValidName(name)) return m_reader.Malformed();
    CLayer layer{std::string(name)};

    std::int64_t flag = 0;
    result = m_reader.ReadCountLine(kFlagKeyword, flag);
    if (!result.Ok()) return result;
    // The flag is stored as a number, and only 0 and 1 have a meaning.
    if (flag > 1) return m_reader.Malformed();
    layer.SetFlag(flag == 1);

    if (m_version >= CDrawingFormat::kStyledVersion) {
      result = ReadLook(layer);
      if (!result.Ok()) return result;
    }

    // The length has to be known before the keyframes, whose frames are checked against it.
    std::int64_t frames = 0;
    result = m_reader.ReadCountLine(kFramesKeyword, frames);
    if (!result.Ok()) return result;
    // Capping the count just above the layer's maximum keeps the cast from wrapping a huge number
    // to a small one. The failure still reports the count as read.
    if (frames > m_limits.framesPerLayer || !layer.SetFrameCount(static_cast<std::int32_t>(std::min<std::int64_t>(frames, CLayer::kMaxFrames + 1))))
      return FileResult::Failure(FileError::TooManyFrames, m_reader.Line(), frames);

    result = ReadKeyFrames(layer, frames);
    if (!result.Ok()) return result;
    // Layers are appended in file order, so the first in the text is the top row.
    animation.AppendLayer(std::move(layer));
    return {};
  }

  // The optional "visible V" and "opacity P" lines, in that order.
  FileResult ReadLook(CLayer& layer) {
    // Both lines are optional because Format leaves them out for a visible, opaque layer; without
    // them the layer keeps the look it was made with.
    if (m_reader.PeekKeyword() == kVisibleKeyword) {
      std::int64_t visible = 0;
      FileResult result = m_reader.ReadCountLine(kVisibleKeyword, visible);
      if (!result.Ok()) return result;
      if (visible > 1) return m_reader.Malformed();
      layer.SetVisible(visible == 1);
    }
    if (m_reader.PeekKeyword() == kOpacityKeyword) {
      std::int64_t opacity = 0;
      FileResult result = m_reader.ReadCountLine(kOpacityKeyword, opacity);
      if (!result.Ok()) return result;
      if (opacity > CLayer::kOpaque) return m_reader.Malformed();
      layer.SetOpacity(static_cast<std::int32_t>(opacity));
    }
    return {};
  }

  // "keys K", then K keyframes at ascending frames within the layer.
  FileResult ReadKeyFrames(CLayer& layer, std::int64_t frames) {
    std::int64_t count = 0;
    FileResult result = m_reader.ReadCountLine(kKeysKeyword, count);
    if (!result.Ok()) return result;
    // Compares with what is left of the limit, since adding the count to the total could overflow.
    // With a limit of 100 and 90 already read, a count of 11 is refused.
    if (count > m_limits.keyFrames - m_keyFramesRead)
      return FileResult::Failure(FileError::TooManyKeyFrames, m_reader.Line(), SaturatingAdd(m_keyFramesRead, count));
    // Each keyframe needs a frame of its own, so there cannot be more of them than frames.
    if (count > frames) return m_reader.Malformed();
    m_keyFramesRead += count;

    // Starts at -1 so that frame 0 passes the test for a rising order.
    std::int64_t previous = -1;
    // Tweens wait here until all keyframes are in the layer, because each one runs to the next
    // keyframe, which has not been read when its own line is.
    std::vector<std::pair<std::int32_t, Easing>> tweens;
    for (std::int64_t i = 0; i < count; ++i) {
      std::int64_t frame = 0;
      std::optional<Easing> tween;
      result = ReadKeyLine(frame, tween);
      if (!result.Ok()) return result;
      // Frames have to rise strictly, which refuses a repeated frame as well as one out of order.
      if (frame <= previous || frame >= frames) return m_reader.Malformed();
      // The last keyframe has none to run a tween to.
      if (tween && i + 1 == count) return m_reader.Malformed();
      previous = frame;
      if (tween) tweens.emplace_back(static_cast<std::int32_t>(frame), *tween);
      CLayer::Drawing drawing;
      result = m_reader.ReadDrawing(drawing, m_budget);
      if (!result.Ok()) return result;
      layer.SetKeyFrame(static_cast<std::int32_t>(frame), std::move(drawing));
    }
    for (const auto& [frame, easing] : tweens) layer.SetTween(frame, easing);
    return {};
  }

  // "key F", which from version 4 on may end with "tween EASE".
  FileResult ReadKeyLine(std::int64_t& frame, std::optional<Easing>& tween) {
    // Before version 4 the line is just a keyword and a number.
    if (m_version < CAnimationFormat::kVersion4) return m_reader.ReadCountLine(kKeyKeyword, frame);
    std::string_view text;
    FileResult result = m_reader.ReadTextLine(kKeyKeyword, text);
    if (!result.Ok()) return result;
    // "12 tween cubic 0.42 0 0.58 1" gives seven words, of which the last five go to ParseEasing.
    std::vector<std::string_view> words = Words(text);
    const std::optional<std::int64_t> value = words.empty() ? std::nullopt : CFormatReader::ParseInteger(words[0]);
    if (!value || *value < 0) return m_reader.Malformed();
    frame = *value;
    if (words.size() == 1) return {};
    if (words[1] != kTweenKeyword) return m_reader.Malformed();
    // With nothing after "tween" the list is empty, which ParseEasing refuses.
    tween = ParseEasing(std::vector<std::string_view>(words.begin() + 2, words.end()));
    if (!tween) return m_reader.Malformed();
    return {};
  }

  // Used for the number in an error report, where the count comes straight from the text and may
  // be close to the largest int64_t. Needs a >= 0, or the subtraction itself could overflow.
  static std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    return b > std::numeric_limits<std::int64_t>::max() - a ? std::numeric_limits<std::int64_t>::max() : a + b;
  }

  CFormatReader m_reader;
  // Held by reference, so the limits must outlive the parser. The Limits{} that the short Parse
  // passes on lasts until that call returns.
  const CAnimationFormat::Limits& m_limits;
  // Must stay below m_limits: members are initialised in the order they are declared, and this one
  // reads it.
  CFormatReader::Budget m_budget{m_limits.paths, m_limits.points};
  std::int64_t m_keyFramesRead = 0;
  std::int64_t m_version = 0;
};

FileResult CheckStorable(const CAnimation& animation, const CAnimationFormat::Limits& limits) {
  const std::int64_t layerCount = animation.GetLayerCount();
  if (layerCount > limits.layers) return FileResult::Failure(FileError::TooManyLayers, 0, layerCount);
  if (layerCount == 0) return FileResult::Failure(FileError::Malformed);
  if (!animation.GetStage().IsValid()) return FileResult::Failure(FileError::Malformed);
  std::int64_t keyFrames = 0;
  std::int64_t paths = 0;
  std::int64_t points = 0;
  for (const CLayer& layer : animation.GetLayers()) {
    if (!CLayer::IsValidName(layer.GetName())) return FileResult::Failure(FileError::Malformed);
    if (layer.GetFrameCount() > limits.framesPerLayer)
      return FileResult::Failure(FileError::TooManyFrames, 0, layer.GetFrameCount());
    for (const auto& [frame, easing] : layer.GetTweens()) {
      // Only custom handles reach the file; a named easing is written by its name.
      if (easing.kind == Easing::Kind::Custom && !Easing::IsValidHandles(easing.x1, easing.y1, easing.x2, easing.y2))
        return FileResult::Failure(FileError::Malformed);
    }
    keyFrames += static_cast<std::int64_t>(layer.GetKeyFrames().size());
    if (keyFrames > limits.keyFrames) return FileResult::Failure(FileError::TooManyKeyFrames, 0, keyFrames);
    for (const auto& [frame, drawing] : layer.GetKeyFrames()) {
      const FileResult check = CDrawingFormat::CheckStorable(drawing);
      if (!check.Ok()) return check;
      paths += static_cast<std::int64_t>(drawing.size());
      if (paths > limits.paths) return FileResult::Failure(FileError::TooManyPaths, 0, paths);
      // The points of a whole drawing are added up before the total is compared with the limit.
      for (const CBezierPath& path : drawing) points += static_cast<std::int64_t>(path.m_points.size());
      if (points > limits.points) return FileResult::Failure(FileError::TooManyPointsInAll, 0, points);
    }
  }
  return {};
}

}  // namespace

// True for what the older layout has no lines for: a hidden or translucent layer, or a drawing
// that needs styles. Format asks NeedsVersion4 first, so an answer of false here does not mean
// that the oldest layout will do.
bool CAnimationFormat::NeedsVersion3(const CAnimation& animation) {
  for (const CLayer& layer : animation.GetLayers()) {
    if (!IsDefaultLook(layer)) return true;
    for (const auto& [frame, drawing] : layer.GetKeyFrames()) {
      if (CDrawingFormat::NeedsStyles(drawing)) return true;
    }
  }
  return false;
}

// The three cases match what Parser accepts only from version 4 on: a fractional rate, the stage
// and background lines, and a tween on a key line.
bool CAnimationFormat::NeedsVersion4(const CAnimation& animation) {
  const auto hasTween = [](const CLayer& layer) { return !layer.GetTweens().empty(); };
  return !animation.GetRate().IsWhole() || !animation.GetStage().IsDefault() ||
         std::any_of(animation.GetLayers().begin(), animation.GetLayers().end(), hasTween);
}

FileResult CAnimationFormat::Parse(std::string_view text, CAnimation& animation) {
  return Parse(text, animation, Limits{});
}

FileResult CAnimationFormat::Format(const CAnimation& animation, std::string& text) {
  return Format(animation, text, Limits{});
}

FileResult CAnimationFormat::Parse(std::string_view text, CAnimation& animation, const Limits& limits) {
  // An empty text is not an error but opens as a new document.
  if (text.empty()) {
    animation = CAnimation::NewDocument();
    return {};
  }
  return Parser(text, limits).Run(animation);
}

FileResult CAnimationFormat::Format(const CAnimation& animation, std::string& text, const Limits& limits) {
  // Checked before any text is built, so the code below can write names, frames and handles as
  // they are.
  const FileResult check = CheckStorable(animation, limits);
  if (!check.Ok()) return check;

  std::string out;
  // Starts from the oldest animation layout and moves up only when the content asks for it, so a
  // plain animation keeps the simplest form.
  std::int64_t version = kVersion;
  if (NeedsVersion4(animation)) {
    version = kVersion4;
  } else if (NeedsVersion3(animation)) {
    version = CDrawingFormat::kStyledVersion;
  }
  CDrawingFormat::AppendHeader(out, version);
  out.append(kRateKeyword);
  out.push_back(' ');
  // A fraction can appear here only under version 4, which NeedsVersion4 chooses for a rate that
  // is not whole.
  out.append(animation.GetRate().FractionText());
  out.push_back('\n');
  const Stage& stage = animation.GetStage();
  if (!HasDefaultSize(stage)) {
    out.append(kStageKeyword);
    out.append(' ' + std::to_string(stage.width) + ' ' + std::to_string(stage.height) + '\n');
  }
  if (stage.background != Stage::kDefaultBackground) {
    out.append(kBackgroundKeyword);
    out.push_back(' ');
    AppendOpaqueColour(out, stage.background);
    out.push_back('\n');
  }
  CDrawingFormat::AppendCountLine(out, kLayersKeyword, animation.GetLayerCount());
  for (const CLayer& layer : animation.GetLayers()) {
    out.append(kLayerKeyword);
    out.push_back(' ');
    out.append(layer.GetName());
    out.push_back('\n');
    CDrawingFormat::AppendCountLine(out, kFlagKeyword, layer.GetFlag() ? 1 : 0);
    // Written only when they differ from the default look. Such a layer has already raised the
    // version to one in which Parser looks for these lines.
    if (!layer.IsVisible()) CDrawingFormat::AppendCountLine(out, kVisibleKeyword, 0);
    if (layer.GetOpacity() != CLayer::kOpaque)
      CDrawingFormat::AppendCountLine(out, kOpacityKeyword, layer.GetOpacity());
    CDrawingFormat::AppendCountLine(out, kFramesKeyword, layer.GetFrameCount());
    CDrawingFormat::AppendCountLine(out, kKeysKeyword, static_cast<std::int64_t>(layer.GetKeyFrames().size()));
    // The reader refuses frames that do not rise, so this loop relies on the keyframes coming in
    // frame order.
    for (const auto& [frame, drawing] : layer.GetKeyFrames()) {
      out.append(kKeyKeyword);
      out.push_back(' ');
      out.append(std::to_string(frame));
      const auto tween = layer.GetTweens().find(frame);
      // The tween belongs to the key line and has to be added before the line break.
      if (tween != layer.GetTweens().end()) AppendEasing(out, tween->second);
      out.push_back('\n');
      CDrawingFormat::AppendPaths(drawing, out);
    }
  }
  CDrawingFormat::AppendEnd(out);

  const auto size = static_cast<std::int64_t>(out.size());
  // The same limit that CAnimationFile::Load gives to ReadAll, so a text that passes is not too
  // large to be read back. The caller's text is replaced only after this test.
  if (size > CDrawingFormat::kMaxFileBytes) return FileResult::Failure(FileError::TooLarge, 0, size);
  text = std::move(out);
  return {};
}
