#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <utility>

#include "export/ExportFormat.h"
#include "export/FrameRange.h"

// One export as asked for: where, which kind of file, which frames, and the
// picture's size in drawing pixels (the stage's size) with the factor
// that raster formats scale it by.
struct ExportRequest {
  QString path;
  ExportFormat format = ExportFormat::Png;
  FrameRange frames;
  QSize pictureSize;
  double scale = 1.0;
  // Whether styled curves of pictures are smoothed.
  bool antialias = true;
  // The drawing's own file, as the file system names it, which no output
  // may be; empty for a drawing never saved.
  std::filesystem::path drawing;
};

enum class ExportStatus { Done, Cancelled, Failed };

// Why an export did not happen. Texts for the user are the application's;
// this names the case and carries the details.
enum class ExportError {
  None,
  BadRange,         // the frames lie outside 0 .. frame count - 1, or first > last
  SingleFrameOnly,  // a range of several frames for a format that holds one
  BadScale,         // the scale is not a number in (0, kMaxScale]
  EmptyPicture,     // the picture has no pixel
  PictureTooLarge,  // a side of the scaled picture exceeds kMaxSide
  EncoderMissing,   // a movie without the encoder program
  EncoderFailed,    // the encoder did not start, stopped early or failed (detail: its words)
  CannotWrite,      // creating or writing a temporary file failed (detail: the system's words)
  CannotReplace,    // the finished file could not take the chosen name (detail)
  // An output name that stands for something the export must not replace
  // (detail: that name, for a sequence the frame's own).
  OutputIsDrawing,          // the drawing exported, reached by any name or link
  OutputIsFolder,
  OutputIsPipe,
  OutputIsDevice,
  OutputIsSocket,
  OutputWriteProtected,     // a file without any write permission
  OutputLinkFolderMissing,  // a link into a folder that does not exist
};

struct ExportResult {
  ExportStatus status = ExportStatus::Done;
  ExportError error = ExportError::None;
  QString detail;
  // On success, every file written, in frame order.
  QStringList files;

  bool Ok() const { return status == ExportStatus::Done; }
  static ExportResult Failure(ExportError error, QString detail = {}) {
    return ExportResult{ExportStatus::Failed, error, std::move(detail), {}};
  }
  static ExportResult Cancelled() { return ExportResult{ExportStatus::Cancelled, ExportError::None, {}, {}}; }
};
