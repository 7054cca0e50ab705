/*
 * Reads the text of a drawing from front to back and stops at the first line that breaks the
 * format. NextLine cuts off one line, ReadLine counts it and splits it into fields, and the
 * methods above them judge those fields. ReadHeader has to come first, since the version it stores
 * decides whether ReadPathHeader accepts style lines. The line counter rises before a line is
 * taken, so a failure that carries it names the line being read.
 */
#include "model/CFormatReader.h"

#include <algorithm>
#include <limits>
#include <span>
#include <utility>

#include "model/CDrawingFormat.h"
#include "model/StyleLine.h"

namespace {

constexpr std::string_view kPathsKeyword = "paths";
constexpr std::string_view kPathKeyword = "path";
constexpr std::string_view kEndKeyword = "end";

// The fewest bytes a path block and a point line can take ("path 1\n0 0\n",
// "0 0\n"); used to keep a stated count from reserving more than the rest of
// the text could ever fill.
constexpr std::size_t kMinPathBytes = 11;
constexpr std::size_t kMinPointBytes = 4;

// Lets lines ending in \r\n read like those ending in \n; only one \r is removed.
std::string_view StripCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool InCoordinateRange(std::int64_t value) {
  return value >= -CDrawingFormat::kMaxCoordinate && value <= CDrawingFormat::kMaxCoordinate;
}

}  // namespace

// Runs of blanks separate fields and are dropped at both ends, so "  3   4 " gives the two fields
// 3 and 4. Splitting stops at the end of the line or when the array is full.
CFormatReader::Fields CFormatReader::Split(std::string_view line) {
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

// Takes an optional minus sign and then digits only; an empty text, a lone minus or a plus sign
// gives no value.
std::optional<std::int64_t> CFormatReader::ParseInteger(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const int digit = c - '0';
    // Tested before multiplying, so that a long number sticks at kMax instead of overflowing, and
    // the callers' limits then refuse it as too large. At 922337203685477580 a further digit 7
    // gives exactly kMax, while an 8 is capped, because (kMax - 8) / 10 is one less than the
    // value.
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

// Looks at the first line before consuming it, so that a foreign text is answered as NotADrawing
// even when it has no line end.
FileResult CFormatReader::ReadHeader(std::int64_t newest, std::int64_t& version) {
  const std::size_t end = m_text.find('\n');
  const Fields fields = Split(StripCarriageReturn(m_text.substr(0, end)));
  if (fields.count == 0 || fields.field[0] != CDrawingFormat::kFormatName)
    return FileResult::Failure(FileError::NotADrawing);
  // A missing or unreadable version counts as malformed, like version 0.
  version = fields.count >= 2 ? ParseInteger(fields.field[1]).value_or(0) : 0;
  // Comes before the check of the field count, so a newer header with additional fields is still
  // reported as a newer version.
  if (version > newest) return FileResult::Failure(FileError::NewerVersion, 1, version);
  Fields line;
  FileResult result = ReadLine(line);
  if (!result.Ok()) return result;
  if (line.count != 2 || version < 1) return Malformed();
  m_version = version;
  return {};
}

// Moves neither the position nor the line counter. A blank line, or no whole line left, gives an
// empty view.
std::string_view CFormatReader::PeekKeyword() const {
  const std::size_t end = m_text.find('\n', m_pos);
  if (end == std::string_view::npos) return {};
  return Split(StripCarriageReturn(m_text.substr(m_pos, end - m_pos))).field[0];
}

FileResult CFormatReader::ReadCountLine(std::string_view keyword, std::int64_t& count) {
  Fields line;
  FileResult result = ReadLine(line);
  if (!result.Ok()) return result;
  const std::optional<std::int64_t> value = line.count == 2 ? ParseInteger(line.field[1]) : std::nullopt;
  if (line.field[0] != keyword || !value || *value < 0) return Malformed();
  count = *value;
  return {};
}

// Unlike Split, keeps the blanks inside the value. The answer is a view into the text being read,
// not a copy.
FileResult CFormatReader::ReadTextLine(std::string_view keyword, std::string_view& text) {
  ++m_line;
  std::string_view line = NextLine();
  if (line.data() == nullptr) return FileResult::Failure(FileError::Truncated, m_line);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  if (line.substr(0, keyword.size()) != keyword) return Malformed();
  line.remove_prefix(keyword.size());
  // A longer word that merely begins with the keyword is refused here. So is a keyword with
  // nothing after it, since trailing blanks are already gone, and therefore text is never empty on
  // success.
  if (line.empty() || !IsBlank(line.front())) return Malformed();
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  text = line;
  return {};
}

FileResult CFormatReader::ReadDrawing(std::vector<CBezierPath>& paths, Budget& budget) {
  std::int64_t pathCount = 0;
  FileResult result = ReadCountLine(kPathsKeyword, pathCount);
  if (!result.Ok()) return result;
  if (pathCount > CDrawingFormat::kMaxPaths) return FileResult::Failure(FileError::TooManyPaths, m_line, pathCount);
  // The budget carries over what earlier calls took: with maxPaths 100 and 90 taken, 11 more paths
  // are refused and reported as 101.
  if (pathCount > budget.maxPaths - budget.paths)
    return FileResult::Failure(FileError::TooManyPaths, m_line, budget.paths + pathCount);
  budget.paths += pathCount;

  std::vector<CBezierPath> parsed;
  // The stated count is not yet proven by the text. A count of 100'000 with 110 bytes left
  // reserves room for 10 paths.
  parsed.reserve(std::min<std::size_t>(static_cast<std::size_t>(pathCount), Remaining() / kMinPathBytes));
  for (std::int64_t i = 0; i < pathCount; ++i) {
    CBezierPath path = CBezierPath::FromPoints({});
    result = ReadPath(path, budget);
    if (!result.Ok()) return result;
    parsed.push_back(std::move(path));
  }
  // A failure before this point leaves paths as it was, but the budget keeps what was already
  // added to it.
  paths = std::move(parsed);
  return {};
}

FileResult CFormatReader::ReadPathHeader(PathStyle& style, std::int64_t& count) {
  Fields line;
  FileResult result = ReadLine(line);
  if (!result.Ok()) return result;
  // In versions 1 and 2 a style line falls through to the check for the path keyword and is
  // malformed. Without a style line, style keeps the value the caller gave it.
  if (m_version >= CDrawingFormat::kStyledVersion && line.field[0] == style_line::kKeyword) {
    const std::optional<PathStyle> parsed =
        style_line::Parse(std::span<const std::string_view>(line.field).subspan(1, line.count - 1));
    if (!parsed) return Malformed();
    style = *parsed;
    // Only a path block may follow, so a second style line is refused here.
    result = ReadLine(line);
    if (!result.Ok()) return result;
  }
  // Zero or a negative count passes here; ReadPath answers it as BadPointCount with its value.
  const std::optional<std::int64_t> value = line.count == 2 ? ParseInteger(line.field[1]) : std::nullopt;
  if (line.field[0] != kPathKeyword || !value) return Malformed();
  count = *value;
  return {};
}

FileResult CFormatReader::ReadPath(CBezierPath& path, Budget& budget) {
  std::int64_t count = 0;
  FileResult result = ReadPathHeader(path.m_style, count);
  if (!result.Ok()) return result;
  if (count > CDrawingFormat::kMaxPointsPerPath) return FileResult::Failure(FileError::TooManyPoints, m_line, count);
  if (count < 1 || count % 3 != 1) return FileResult::Failure(FileError::BadPointCount, m_line, count);
  // Compares with the room left rather than with a sum, so a maxPoints at the top of the 64-bit
  // range, as Parse sets it, cannot cause an overflow here.
  if (count > budget.maxPoints - budget.points)
    return FileResult::Failure(FileError::TooManyPointsInAll, m_line, budget.points + count);
  budget.points += count;

  std::vector<CPoint>& points = path.m_points;
  // As for the paths: a count of 1'000'000 with 400 bytes left reserves room for 100 points.
  points.reserve(std::min<std::size_t>(static_cast<std::size_t>(count), Remaining() / kMinPointBytes));
  for (std::int64_t i = 0; i < count; ++i) {
    CPoint point;
    result = ReadPoint(point);
    if (!result.Ok()) return result;
    points.push_back(point);
  }
  return {};
}

FileResult CFormatReader::ReadPoint(CPoint& point) {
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
  // Narrowed only after the range check, which must see the full 64-bit values.
  point = CPoint{static_cast<std::int32_t>(*x), static_cast<std::int32_t>(*y)};
  return {};
}

FileResult CFormatReader::ReadEnd() {
  Fields line;
  FileResult result = ReadLine(line);
  if (!result.Ok()) return result;
  if (line.count != 1 || line.field[0] != kEndKeyword) return Malformed();
  // Even a blank line after the end line is refused, and the failure names that following line.
  if (Remaining() > 0) {
    ++m_line;
    return Malformed();
  }
  return {};
}

FileResult CFormatReader::ReadLine(Fields& fields) {
  ++m_line;
  const std::string_view line = NextLine();
  // A last line without its \n also ends up here, so a text cut off in mid-line is not taken for a
  // shorter valid one.
  if (line.data() == nullptr) return FileResult::Failure(FileError::Truncated, m_line);
  fields = Split(line);
  return {};
}

// The next line without its line end, or a view without data when no whole
// line is left.
std::string_view CFormatReader::NextLine() {
  const std::size_t end = m_text.find('\n', m_pos);
  if (end == std::string_view::npos) return {};
  const std::string_view line = StripCarriageReturn(m_text.substr(m_pos, end - m_pos));
  // Moves only past a whole line, so at the end of the text each further call again gives a view
  // without data.
  m_pos = end + 1;
  // An empty line still has data, so that it reads as malformed, not as cut short.
  return line.data() == nullptr ? std::string_view(m_text.data() + end, 0) : line;
}
