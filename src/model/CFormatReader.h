#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/CBezierPath.h"
#include "model/FileResult.h"

// Reads the line-based text of a .nmlf file (docs/file-format.md) one line
// at a time, counting lines for the error it answers. Shared by every
// version of the format so that they agree on blanks, line ends, integers
// and the drawing block.
class CFormatReader {
 public:
  // The fields of one line, split at runs of blanks. Only the first six are
  // kept: no line of the format has more than five (a style line), so a sixth
  // marks a bad line.
  struct Fields {
    std::array<std::string_view, 6> field;
    std::size_t count = 0;
  };

  // What a whole file may still hold, and what it has used so far.
  struct Budget {
    std::int64_t maxPaths = 0;
    std::int64_t maxPoints = 0;
    std::int64_t paths = 0;
    std::int64_t points = 0;
  };

  explicit CFormatReader(std::string_view text) : m_text(text) {}

  // The version named by the first line, judged before that line is known to
  // be complete, so that a stranger's file is named as such and a newer file
  // is refused as newer whatever follows. Reads the first line; answers
  // NotADrawing, NewerVersion (above newest), or Malformed for a version
  // below 1 or a bad line.
  FileResult ReadHeader(std::int64_t newest, std::int64_t& version);

  // The first word of the next line, without reading it; empty when no
  // whole line is left. For the lines a version may leave out, and for
  // telling a drawing from an animation in a text of version 3.
  std::string_view PeekKeyword() const;

  // "<keyword> <count>"; a negative count is malformed.
  FileResult ReadCountLine(std::string_view keyword, std::int64_t& count);
  // "<keyword> <text>": the rest of the line after the keyword and its
  // blanks, trailing blanks removed; the text may hold single blanks inside.
  FileResult ReadTextLine(std::string_view keyword, std::string_view& text);
  // "paths P" and P path blocks, each after a style line of its own where
  // the header's version allows one. P above the limit of one drawing is
  // TooManyPaths with P; a P or a path's point count that would take the
  // file beyond its budget is TooManyPaths or TooManyPointsInAll with the
  // total it would reach.
  FileResult ReadDrawing(std::vector<CBezierPath>& paths, Budget& budget);
  // The "end" line, and nothing after it.
  FileResult ReadEnd();

  // Every line, the last one included, ends with a line feed; a text that
  // stops without one was cut short.
  FileResult ReadLine(Fields& fields);

  std::int64_t Line() const { return m_line; }
  FileResult Malformed() const { return FileResult::Failure(FileError::Malformed, m_line); }
  std::size_t Remaining() const { return m_text.size() - m_pos; }

  static Fields Split(std::string_view line);
  // A decimal integer with an optional minus sign. Values beyond 64 bits
  // saturate, so that a huge count or coordinate is reported as too large
  // rather than as a malformed line.
  static std::optional<std::int64_t> ParseInteger(std::string_view text);
  static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

 private:
  FileResult ReadPath(CBezierPath& path, Budget& budget);
  // The optional style line before a path block, and the "path N" line.
  FileResult ReadPathHeader(PathStyle& style, std::int64_t& count);
  FileResult ReadPoint(CPoint& point);
  std::string_view NextLine();

  std::string_view m_text;
  std::size_t m_pos = 0;
  std::int64_t m_line = 0;
  std::int64_t m_version = 0;
};
