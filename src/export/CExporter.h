#pragma once

#include <QColor>
#include <QString>

#include <functional>

#include "export/CFrameSource.h"
#include "export/ExportRequest.h"

// Writes the frames of a drawing to a file (or, for an image sequence, one
// file per frame) in the format asked for. Everything goes under temporary
// names first, and the files take their names all together or not at all: a
// cancelled or failed export leaves the folder as it was, and the frame
// source is only read. No output replaces the drawing itself or anything but
// a regular file that may be written.
class CExporter {
 public:
  // Told after each frame with the frames done so far (and once with 0
  // before the first); a movie also tells it again, with the same count,
  // while it waits for the encoder, up to after the last frame. Answering
  // false cancels the export.
  using Progress = std::function<bool(int done, int total)>;

  static constexpr double kMaxScale = 16.0;
  // Per side of a raster picture, in pixels.
  static constexpr int kMaxSide = 16384;

  // The encoder program is looked up on the search path.
  explicit CExporter(const CFrameSource& frames);

  // The movie encoder to run; empty for none, which makes movies fail with
  // EncoderMissing.
  void SetEncoderProgram(QString program) { m_encoder = std::move(program); }
  QString EncoderProgram() const { return m_encoder; }

  // The request checked against the frames and limits, and its file names
  // against what stands there (export_outputs), without writing.
  ExportResult Check(const ExportRequest& request) const;
  ExportResult Run(const ExportRequest& request, const Progress& progress = {}) const;

 private:
  ExportResult WriteSvg(const ExportRequest& request) const;
  ExportResult WritePng(const ExportRequest& request) const;
  ExportResult WriteSequence(const ExportRequest& request, const Progress& progress) const;
  ExportResult WritePdf(const ExportRequest& request, const Progress& progress) const;
  ExportResult WriteMovie(const ExportRequest& request, const Progress& progress) const;
  QRgb Background() const;

  const CFrameSource& m_frames;
  QString m_encoder;
};
