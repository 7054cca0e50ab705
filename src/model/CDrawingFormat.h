#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/CBezierPath.h"
#include "model/FileResult.h"

// The text form of one drawing (docs/file-format.md): version 1, or version 3
// where a path's style needs it. Pure conversion between text and paths;
// reading and writing files is CSafeFile's business. Geometry and style are
// stored: selections and grabbed points are gesture state and are not part
// of a drawing.
class CDrawingFormat {
 public:
  static constexpr std::string_view kFormatName = "nimlo-drawing";
  static constexpr std::int64_t kVersion = 1;
  // The version that brought style lines (and, for animations, the layers'
  // visibility and opacity).
  static constexpr std::int64_t kStyledVersion = 3;
  // Version 4 adds nothing to one drawing: a drawing text of version 4 reads
  // as one of version 3.
  static constexpr std::int64_t kNewestVersion = 4;

  // Limits that every file read and every drawing written must keep.
  static constexpr std::int64_t kMaxFileBytes = std::int64_t{32} * 1024 * 1024;
  static constexpr std::int64_t kMaxPaths = 100'000;
  static constexpr std::int64_t kMaxPointsPerPath = 1'000'000;  // 3 * 333'333 + 1
  // Chosen so that the difference of any two stored coordinates still fits a
  // signed 32-bit integer, which the editing arithmetic relies on.
  static constexpr std::int64_t kMaxCoordinate = CBezierPath::kMaxCoordinate;

  // Reads a whole drawing's text, of version 1 or 3. Zero bytes, as written
  // by the first releases, is an empty drawing. The text of an animation
  // (version 2, or version 3 going on with anything but a paths line) is
  // answered as NewerVersion with its version, as version 2 always was, so
  // that a caller may read it as an animation instead. paths is replaced only
  // when the whole text is valid.
  static FileResult Parse(std::string_view text, std::vector<CBezierPath>& paths);

  // Writes the drawing's text: version 1 while every path has the default
  // style, else version 3. A drawing that the reader would refuse (a path
  // not of 3n + 1 points, a coordinate or count beyond the limits, a width
  // out of range) is refused here too, so that every file written can be
  // opened again; text is set only on success.
  static FileResult Format(const std::vector<CBezierPath>& paths, std::string& text);

  // The checks Format makes on one drawing, with line 0.
  static FileResult CheckStorable(const std::vector<CBezierPath>& paths);
  // Whether a path's style can only be written by version 3.
  static bool NeedsStyles(const std::vector<CBezierPath>& paths);
  // Pieces of the written text, shared with the later versions of the format.
  static void AppendHeader(std::string& text, std::int64_t version);
  static void AppendCountLine(std::string& text, std::string_view keyword, std::int64_t count);
  // The "paths" line and its path blocks, each path of a style other than
  // the default after its style line.
  static void AppendPaths(const std::vector<CBezierPath>& paths, std::string& text);
  static void AppendEnd(std::string& text);
};
