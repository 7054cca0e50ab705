#pragma once

#include <cstdint>
#include <system_error>

// Why reading or writing a drawing file failed. The program's user texts for
// these live in the application's string table; the model only names the case.
enum class FileError {
  None,
  NotFound,              // no file at that path
  CannotOpen,            // the system refused to open it (osError says why)
  CannotRead,            // opened, but reading failed (osError)
  NotAFile,              // a folder, device or pipe rather than a regular file
  TooLarge,              // value: the size in bytes
  NotADrawing,           // the first line does not name the format
  NewerVersion,          // value: the version the file states
  Malformed,             // line: a line that is not of the form expected there
  Truncated,             // line: the line that was still expected when the data ended
  TooManyPaths,          // line, value: the path count stated (saturated)
  TooManyPoints,         // line, value: the point count stated for one path (saturated)
  BadPointCount,         // line, value: a point count that is not 3n + 1
  CoordinateOutOfRange,  // line, value: the coordinate (saturated)
  CannotWrite,           // creating, writing or flushing the new file failed (osError)
  CannotReplace,         // the new file could not take the old one's place (osError)
  WriteProtected,        // the file to be replaced has no write permission
  LinkTargetFolderMissing,  // a link points into a folder that does not exist
  TooManyLayers,         // line, value: the layer count stated (saturated)
  TooManyFrames,         // line, value: a layer's frame count stated (saturated)
  TooManyKeyFrames,      // line, value: the keyframes of the whole file so far
  TooManyPointsInAll,    // line, value: the points of the whole file so far
  BadFrameRate,          // line, value: a frame rate outside the range allowed
};

// The outcome of one file operation. Details that do not apply stay zero or
// empty. For checks of a drawing being saved, line is 0 and value holds the
// offending number.
struct FileResult {
  FileError error = FileError::None;
  std::int64_t line = 0;  // 1-based line of the file
  std::int64_t value = 0;
  std::error_code osError;

  bool Ok() const { return error == FileError::None; }

  static FileResult Failure(FileError error, std::int64_t line = 0, std::int64_t value = 0) {
    return FileResult{error, line, value, {}};
  }
  static FileResult SystemFailure(FileError error, int errnoValue) {
    return FileResult{error, 0, 0, std::error_code(errnoValue, std::generic_category())};
  }
};
