#pragma once

#include <cstdint>

#include "model/FileResult.h"

// Why an SVG document could not be taken in. The program's user texts for
// these live in the application's string table.
enum class SvgError {
  None,
  File,           // reading the file failed: file says why
  NotXml,         // line: where the XML stops being well formed (entities beyond limits included)
  NotSvg,         // the root element is not an SVG one
  TooDeep,        // line: elements nested deeper than the reader follows
  BadValue,       // line: a number, list or transform that cannot be read or overflows
  TooManyPaths,   // line, value: the paths it would take
  TooManyPoints,  // line, value: the points of one path or of all
};

struct SvgResult {
  SvgError error = SvgError::None;
  std::int64_t line = 0;
  std::int64_t value = 0;
  FileResult file;

  bool Ok() const { return error == SvgError::None; }
  static SvgResult Failure(SvgError error, std::int64_t line = 0, std::int64_t value = 0) {
    return SvgResult{error, line, value, {}};
  }
  static SvgResult FileFailure(const FileResult& file) { return SvgResult{SvgError::File, 0, 0, file}; }
};
