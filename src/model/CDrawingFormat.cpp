/*
 * Turns a drawing's paths into text and back. Format checks the paths, builds the text in a local
 * string from header, path blocks and end line, and measures it before handing it over. Parse
 * leaves the reading of lines to CFormatReader and decides itself only which versions may hold a
 * single drawing. Both move their result out as the last step, so a failure leaves the caller's
 * value untouched.
 */
#include "model/CDrawingFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

#include "model/CFormatReader.h"
#include "model/StyleLine.h"

namespace {

constexpr std::string_view kPathsKeyword = "paths";
constexpr std::string_view kPathKeyword = "path";
constexpr std::string_view kEndKeyword = "end";

bool InCoordinateRange(std::int64_t value) {
  return value >= -CDrawingFormat::kMaxCoordinate && value <= CDrawingFormat::kMaxCoordinate;
}

// One starting point plus three for each further curve: 1, 4 and 7 pass, while 0, 3 and 5 do not.
bool IsValidPointCount(std::int64_t count) { return count >= 1 && count % 3 == 1; }

}  // namespace

FileResult CDrawingFormat::CheckStorable(const std::vector<CBezierPath>& paths) {
  const auto pathCount = static_cast<std::int64_t>(paths.size());
  if (pathCount > CDrawingFormat::kMaxPaths) return FileResult::Failure(FileError::TooManyPaths, 0, pathCount);
  for (const CBezierPath& path : paths) {
    const auto count = static_cast<std::int64_t>(path.m_points.size());
    // Tested before the 3n + 1 rule, so 1'000'002 points are reported as too many, not as a bad
    // count.
    if (count > CDrawingFormat::kMaxPointsPerPath) return FileResult::Failure(FileError::TooManyPoints, 0, count);
    if (!IsValidPointCount(count)) return FileResult::Failure(FileError::BadPointCount, 0, count);
    if (!PathStyle::IsValidWidth(path.m_style.widthMilli)) return FileResult::Failure(FileError::Malformed);
    for (const CPoint point : path.m_points) {
      for (const std::int64_t value : {std::int64_t{point.x}, std::int64_t{point.y}}) {
        if (!InCoordinateRange(value)) return FileResult::Failure(FileError::CoordinateOutOfRange, 0, value);
      }
    }
  }
  return {};
}

// One styled path is enough to raise the version of the whole text.
bool CDrawingFormat::NeedsStyles(const std::vector<CBezierPath>& paths) {
  return std::any_of(paths.begin(), paths.end(), [](const CBezierPath& path) { return !path.m_style.IsDefault(); });
}

namespace {

void AppendInteger(std::string& text, std::int64_t value) {
  // The longest 64-bit value takes 20 characters with its sign, so the conversion always fits and
  // ec needs no check.
  std::array<char, 24> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  text.append(buffer.data(), end);
}

}  // namespace

void CDrawingFormat::AppendHeader(std::string& text, std::int64_t version) {
  text.append(kFormatName);
  text.push_back(' ');
  AppendInteger(text, version);
  text.push_back('\n');
}

void CDrawingFormat::AppendCountLine(std::string& text, std::string_view keyword, std::int64_t count) {
  text.append(keyword);
  text.push_back(' ');
  AppendInteger(text, count);
  text.push_back('\n');
}

void CDrawingFormat::AppendPaths(const std::vector<CBezierPath>& paths, std::string& text) {
  AppendCountLine(text, kPathsKeyword, static_cast<std::int64_t>(paths.size()));
  for (const CBezierPath& path : paths) {
    // The same test as in NeedsStyles, so a text that Format heads with version 1 holds no style
    // line; the reader takes those only from version 3 on.
    if (!path.m_style.IsDefault()) style_line::Append(text, path.m_style);
    AppendCountLine(text, kPathKeyword, static_cast<std::int64_t>(path.m_points.size()));
    for (const CPoint point : path.m_points) {
      AppendInteger(text, point.x);
      text.push_back(' ');
      AppendInteger(text, point.y);
      text.push_back('\n');
    }
  }
}

void CDrawingFormat::AppendEnd(std::string& text) {
  text.append(kEndKeyword);
  text.push_back('\n');
}

FileResult CDrawingFormat::Parse(std::string_view text, std::vector<CBezierPath>& paths) {
  // Must come before ReadHeader, which answers NotADrawing when the first line has no fields.
  if (text.empty()) {
    paths.clear();
    return {};
  }
  CFormatReader reader(text);
  std::int64_t version = 0;
  FileResult result = reader.ReadHeader(kNewestVersion, version);
  if (!result.Ok()) return result;
  // Version 1 passes at once and version 2 always fails. Versions 3 and 4 pass only if the next
  // line starts with the paths keyword; it is peeked at, not consumed, so ReadDrawing still finds
  // it.
  if (version != kVersion && (version < kStyledVersion || reader.PeekKeyword() != kPathsKeyword))
    return FileResult::Failure(FileError::NewerVersion, 1, version);
  std::vector<CBezierPath> parsed;
  // One drawing has no limit on its points beyond those of its paths and
  // of the file's size.
  CFormatReader::Budget budget{kMaxPaths, std::numeric_limits<std::int64_t>::max()};
  result = reader.ReadDrawing(parsed, budget);
  if (!result.Ok()) return result;
  result = reader.ReadEnd();
  if (!result.Ok()) return result;
  paths = std::move(parsed);
  return {};
}

FileResult CDrawingFormat::Format(const std::vector<CBezierPath>& paths, std::string& text) {
  const FileResult check = CheckStorable(paths);
  if (!check.Ok()) return check;

  std::string out;
  AppendHeader(out, NeedsStyles(paths) ? kStyledVersion : kVersion);
  AppendPaths(paths, out);
  AppendEnd(out);

  // The size is known only once the text is built. The limit is the one CDrawingFile::Load gives
  // to its read, so a longer text could be written but not opened again.
  const auto size = static_cast<std::int64_t>(out.size());
  if (size > kMaxFileBytes) return FileResult::Failure(FileError::TooLarge, 0, size);
  text = std::move(out);
  return {};
}
