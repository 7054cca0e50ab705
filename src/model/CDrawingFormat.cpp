#include "model/CDrawingFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr std::string_view kPathsKeyword = "paths";
constexpr std::string_view kPathKeyword = "path";
constexpr std::string_view kEndKeyword = "end";

// The fewest bytes a path block and a point line can take ("path 1\n0 0\n",
// "0 0\n"); used to keep a stated count from reserving more than the rest of
// the text could ever fill.
constexpr std::size_t kMinPathBytes = 11;
constexpr std::size_t kMinPointBytes = 4;

// The fields of one line, split at runs of blanks. Only the first three are
// kept: no line of the format has more than two, so a third marks a bad line.
struct Fields {
  std::array<std::string_view, 3> field;
  std::size_t count = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

Fields Split(std::string_view line) {
  Fields fields;
  std::size_t pos = 0;
  while (fields.count < fields.field.size()) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos == line.size()) break;
    const std::size_t start = pos;
    while (pos < line.size() && !IsBlank(line[pos])) ++pos;
    fields.field[fields.count++] = line.substr(start, pos - start);
  }
  return fields;
}

// A decimal integer with an optional minus sign. Values beyond 64 bits
// saturate, so that a huge count or coordinate is reported as too large
// rather than as a malformed line.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

bool InCoordinateRange(std::int64_t value) {
  return value >= -CDrawingFormat::kMaxCoordinate && value <= CDrawingFormat::kMaxCoordinate;
}

bool IsValidPointCount(std::int64_t count) { return count >= 1 && count % 3 == 1; }

class Parser {
 public:
  explicit Parser(std::string_view text) : m_text(text) {}

  FileResult Run(std::vector<CBezierPath>& paths) {
    FileResult result = ReadHeader();
    if (!result.Ok()) return result;
    std::int64_t pathCount = 0;
    result = ReadPathCount(pathCount);
    if (!result.Ok()) return result;

    std::vector<CBezierPath> parsed;
    parsed.reserve(std::min<std::size_t>(static_cast<std::size_t>(pathCount), Remaining() / kMinPathBytes));
    for (std::int64_t i = 0; i < pathCount; ++i) {
      std::vector<CPoint> points;
      result = ReadPath(points);
      if (!result.Ok()) return result;
      parsed.push_back(CBezierPath::FromPoints(std::move(points)));
    }
    result = ReadEnd();
    if (!result.Ok()) return result;
    paths = std::move(parsed);
    return {};
  }

 private:
  std::size_t Remaining() const { return m_text.size() - m_pos; }

  // The first line is judged before it is known to be complete, so that a
  // stranger's file is named as such and a newer file is refused as newer
  // whatever follows.
  FileResult ReadHeader() {
    const std::size_t end = m_text.find('\n');
    const Fields fields = Split(StripCarriageReturn(m_text.substr(0, end)));
    if (fields.count == 0 || fields.field[0] != CDrawingFormat::kFormatName)
      return FileResult::Failure(FileError::NotADrawing);
    // A missing or unreadable version counts as malformed, like version 0.
    const std::int64_t version = fields.count >= 2 ? ParseInteger(fields.field[1]).value_or(0) : 0;
    if (version > CDrawingFormat::kVersion) return FileResult::Failure(FileError::NewerVersion, 1, version);
    Fields line;
    FileResult result = ReadLine(line);
    if (!result.Ok()) return result;
    if (line.count != 2 || version != CDrawingFormat::kVersion) return Malformed();
    return {};
  }

  FileResult ReadPathCount(std::int64_t& count) {
    FileResult result = ReadCountLine(kPathsKeyword, count);
    if (!result.Ok()) return result;
    if (count < 0) return Malformed();
    if (count > CDrawingFormat::kMaxPaths) return FileResult::Failure(FileError::TooManyPaths, m_line, count);
    return {};
  }

  FileResult ReadPath(std::vector<CPoint>& points) {
    std::int64_t count = 0;
    FileResult result = ReadCountLine(kPathKeyword, count);
    if (!result.Ok()) return result;
    if (count > CDrawingFormat::kMaxPointsPerPath)
      return FileResult::Failure(FileError::TooManyPoints, m_line, count);
    if (!IsValidPointCount(count)) return FileResult::Failure(FileError::BadPointCount, m_line, count);

    points.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), Remaining() / kMinPointBytes));
    for (std::int64_t i = 0; i < count; ++i) {
      CPoint point;
      result = ReadPoint(point);
      if (!result.Ok()) return result;
      points.push_back(point);
    }
    return {};
  }

  FileResult ReadPoint(CPoint& point) {
    Fields line;
    FileResult result = ReadLine(line);
    if (!result.Ok()) return result;
    if (line.count != 2) return Malformed();
    const std::optional<std::int64_t> x = ParseInteger(line.field[0]);
    const std::optional<std::int64_t> y = ParseInteger(line.field[1]);
    if (!x || !y) return Malformed();
    for (const std::int64_t value : {*x, *y}) {
      if (!InCoordinateRange(value)) return FileResult::Failure(FileError::CoordinateOutOfRange, m_line, value);
    }
    point = CPoint{static_cast<std::int32_t>(*x), static_cast<std::int32_t>(*y)};
    return {};
  }

  FileResult ReadEnd() {
    Fields line;
    FileResult result = ReadLine(line);
    if (!result.Ok()) return result;
    if (line.count != 1 || line.field[0] != kEndKeyword) return Malformed();
    if (Remaining() > 0) {
      ++m_line;
      return Malformed();
    }
    return {};
  }

  // "<keyword> <count>"
  FileResult ReadCountLine(std::string_view keyword, std::int64_t& count) {
    Fields line;
    FileResult result = ReadLine(line);
    if (!result.Ok()) return result;
    const std::optional<std::int64_t> value = line.count == 2 ? ParseInteger(line.field[1]) : std::nullopt;
    if (line.field[0] != keyword || !value) return Malformed();
    count = *value;
    return {};
  }

  // Every line, the last one included, ends with a line feed; a text that
  // stops without one was cut short.
  FileResult ReadLine(Fields& fields) {
    ++m_line;
    const std::size_t end = m_text.find('\n', m_pos);
    if (end == std::string_view::npos) return FileResult::Failure(FileError::Truncated, m_line);
    fields = Split(StripCarriageReturn(m_text.substr(m_pos, end - m_pos)));
    m_pos = end + 1;
    return {};
  }

  static std::string_view StripCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  FileResult Malformed() const { return FileResult::Failure(FileError::Malformed, m_line); }

  std::string_view m_text;
  std::size_t m_pos = 0;
  std::int64_t m_line = 0;
};

FileResult CheckStorable(const std::vector<CBezierPath>& paths) {
  const auto pathCount = static_cast<std::int64_t>(paths.size());
  if (pathCount > CDrawingFormat::kMaxPaths) return FileResult::Failure(FileError::TooManyPaths, 0, pathCount);
  for (const CBezierPath& path : paths) {
    const auto count = static_cast<std::int64_t>(path.m_points.size());
    if (count > CDrawingFormat::kMaxPointsPerPath) return FileResult::Failure(FileError::TooManyPoints, 0, count);
    if (!IsValidPointCount(count)) return FileResult::Failure(FileError::BadPointCount, 0, count);
    for (const CPoint point : path.m_points) {
      for (const std::int64_t value : {std::int64_t{point.x}, std::int64_t{point.y}}) {
        if (!InCoordinateRange(value)) return FileResult::Failure(FileError::CoordinateOutOfRange, 0, value);
      }
    }
  }
  return {};
}

void AppendInteger(std::string& text, std::int64_t value) {
  std::array<char, 24> buffer{};
  const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  text.append(buffer.data(), end);
}

void AppendCountLine(std::string& text, std::string_view keyword, std::int64_t count) {
  text.append(keyword);
  text.push_back(' ');
  AppendInteger(text, count);
  text.push_back('\n');
}

}  // namespace

FileResult CDrawingFormat::Parse(std::string_view text, std::vector<CBezierPath>& paths) {
  if (text.empty()) {
    paths.clear();
    return {};
  }
  return Parser(text).Run(paths);
}

FileResult CDrawingFormat::Format(const std::vector<CBezierPath>& paths, std::string& text) {
  const FileResult check = CheckStorable(paths);
  if (!check.Ok()) return check;

  std::string out;
  out.append(kFormatName);
  out.push_back(' ');
  AppendInteger(out, kVersion);
  out.push_back('\n');
  AppendCountLine(out, kPathsKeyword, static_cast<std::int64_t>(paths.size()));
  for (const CBezierPath& path : paths) {
    AppendCountLine(out, kPathKeyword, static_cast<std::int64_t>(path.m_points.size()));
    for (const CPoint point : path.m_points) {
      AppendInteger(out, point.x);
      out.push_back(' ');
      AppendInteger(out, point.y);
      out.push_back('\n');
    }
  }
  out.append(kEndKeyword);
  out.push_back('\n');

  const auto size = static_cast<std::int64_t>(out.size());
  if (size > kMaxFileBytes) return FileResult::Failure(FileError::TooLarge, 0, size);
  text = std::move(out);
  return {};
}
