#include "export/CExporter.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <vector>

#include "export/CExportTarget.h"
#include "export/CMovieEncoder.h"
#include "export/ExportOutputs.h"
#include "export/FramePainter.h"
#include "export/SvgWriter.h"

namespace {

// One PDF point per drawing pixel, so a page has the picture's size.
constexpr int kPdfResolution = 72;
const QString kCreator = QStringLiteral("Nimlo Draw");

ExportResult WriteFailure(const CExportTarget& target, ExportError error) {
  return ExportResult::Failure(error, target.FinalPath() + QStringLiteral(": ") + target.ErrorText());
}

// Why a finished file could not take its name: what stands there now, when
// that is something an export may not replace, or else the system's words.
ExportResult CommitFailure(const CExportTarget& target) {
  ExportResult standing = export_outputs::Check(target.FinalPath(), {});
  return standing.Ok() ? WriteFailure(target, ExportError::CannotReplace) : standing;
}

// Gives the finished files their names, all of them or none. The names are
// checked again first, as they may have changed while the files were made;
// should one still fail to take its name, those before it give theirs back.
ExportResult Place(std::vector<CExportTarget>& targets, const ExportRequest& request) {
  ExportResult checked = export_outputs::CheckAll(request);
  if (!checked.Ok()) return checked;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].Commit()) continue;
    ExportResult failure = CommitFailure(targets[i]);
    // Backwards, so that two names linked to one file get its versions back in turn.
    for (std::size_t placed = i; placed-- > 0;) targets[placed].Undo();
    return failure;
  }
  ExportResult result;
  result.files = export_outputs::Names(request);
  return result;
}

// Writes data to the chosen file through a temporary one.
ExportResult WriteWhole(const ExportRequest& request, const QByteArray& data) {
  std::vector<CExportTarget> targets;
  CExportTarget& target = targets.emplace_back(request.path);
  if (!target.Create() || !target.Write(data)) return WriteFailure(target, ExportError::CannotWrite);
  return Place(targets, request);
}

QByteArray EncodePng(const QImage& image) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.write(image);
  return data;
}

bool Tell(const CExporter::Progress& progress, int done, int total) { return !progress || progress(done, total); }

}  // namespace

CExporter::CExporter(const CFrameSource& frames) : m_frames(frames), m_encoder(CMovieEncoder::FindProgram()) {}

ExportResult CExporter::Check(const ExportRequest& request) const {
  if (!request.frames.FitsIn(m_frames.FrameCount())) return ExportResult::Failure(ExportError::BadRange);
  if (export_format::IsSingleFrame(request.format) && request.frames.Count() != 1)
    return ExportResult::Failure(ExportError::SingleFrameOnly);
  if (request.pictureSize.isEmpty()) return ExportResult::Failure(ExportError::EmptyPicture);
  // Every format: a scale that only pixels use is still asked for wrongly.
  if (!(request.scale > 0.0 && request.scale <= kMaxScale)) return ExportResult::Failure(ExportError::BadScale);
  if (export_format::IsRaster(request.format)) {
    const QSize pixels = frame_painter::ScaledSize(request.pictureSize, request.scale);
    if (pixels.isEmpty()) return ExportResult::Failure(ExportError::EmptyPicture);
    if (pixels.width() > kMaxSide || pixels.height() > kMaxSide)
      return ExportResult::Failure(ExportError::PictureTooLarge);
  }
  if (export_format::IsMovie(request.format) && m_encoder.isEmpty())
    return ExportResult::Failure(ExportError::EncoderMissing);
  return export_outputs::CheckAll(request);
}

ExportResult CExporter::Run(const ExportRequest& request, const Progress& progress) const {
  ExportResult checked = Check(request);
  if (!checked.Ok()) return checked;
  if (!Tell(progress, 0, request.frames.Count())) return ExportResult::Cancelled();
  switch (export_format::Row(request.format).writer) {
    case ExportWriter::Svg:
      return WriteSvg(request);
    case ExportWriter::Png:
      return WritePng(request);
    case ExportWriter::PngSequence:
      return WriteSequence(request, progress);
    case ExportWriter::Pdf:
      return WritePdf(request, progress);
    case ExportWriter::Movie:
      return WriteMovie(request, progress);
  }
  return ExportResult::Failure(ExportError::CannotWrite);
}

QRgb CExporter::Background() const {
  const Rgba colour = m_frames.Background();
  return qRgb(colour.r, colour.g, colour.b);
}

ExportResult CExporter::WriteSvg(const ExportRequest& request) const {
  const std::vector<CFrameLayer> layers = m_frames.Layers(request.frames.first);
  return WriteWhole(request, svg_writer::Write(layers, request.pictureSize, Background()));
}

ExportResult CExporter::WritePng(const ExportRequest& request) const {
  const std::vector<CFrameLayer> layers = m_frames.Layers(request.frames.first);
  return WriteWhole(request, EncodePng(frame_painter::Render(layers, request.pictureSize, request.scale,
                                                             request.antialias, Background())));
}

ExportResult CExporter::WriteSequence(const ExportRequest& request, const Progress& progress) const {
  // Every file waits under its temporary name until the last one is written,
  // so a cancel half-way leaves none of them.
  std::vector<CExportTarget> targets;
  targets.reserve(static_cast<std::size_t>(request.frames.Count()));
  for (int frame = request.frames.first; frame <= request.frames.last; ++frame) {
    CExportTarget& target = targets.emplace_back(SequenceFileName(request.path, frame, request.frames));
    const QImage image = frame_painter::Render(m_frames.Layers(frame), request.pictureSize, request.scale,
                                               request.antialias, Background());
    if (!target.Create() || !target.Write(EncodePng(image))) return WriteFailure(target, ExportError::CannotWrite);
    if (!Tell(progress, frame - request.frames.first + 1, request.frames.Count())) return ExportResult::Cancelled();
  }
  return Place(targets, request);
}

ExportResult CExporter::WritePdf(const ExportRequest& request, const Progress& progress) const {
  QByteArray data;
  {
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator(kCreator);
    pdf.setResolution(kPdfResolution);
    pdf.setPageSize(QPageSize(QSizeF(request.pictureSize), QPageSize::Point, QString(), QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    for (int frame = request.frames.first; frame <= request.frames.last; ++frame) {
      if (frame != request.frames.first) pdf.newPage();
      frame_painter::Paint(painter, request.pictureSize, m_frames.Layers(frame), request.antialias, Background());
      if (!Tell(progress, frame - request.frames.first + 1, request.frames.Count())) return ExportResult::Cancelled();
    }
  }
  return WriteWhole(request, data);
}

ExportResult CExporter::WriteMovie(const ExportRequest& request, const Progress& progress) const {
  std::vector<CExportTarget> targets;
  CExportTarget& target = targets.emplace_back(request.path);
  if (!target.Create()) return WriteFailure(target, ExportError::CannotWrite);
  const QSize pixels = frame_painter::ScaledSize(request.pictureSize, request.scale);
  CMovieEncoder encoder(m_encoder,
                        CMovieEncoder::Arguments(request.format, pixels, m_frames.Rate(), target.TemporaryPath()));
  if (!encoder.Start()) return ExportResult::Failure(ExportError::EncoderFailed, encoder.ErrorText());
  const int total = request.frames.Count();
  int done = 0;
  // The encoder takes its time with each frame and after the last one; the
  // progress is told meanwhile too, so a window stays alive and can cancel.
  const CMovieEncoder::Waiting waiting = [&] { return Tell(progress, done, total); };
  const auto stopped = [&encoder] {
    return encoder.WasStopped() ? ExportResult::Cancelled()
                                : ExportResult::Failure(ExportError::EncoderFailed, encoder.ErrorText());
  };
  for (int frame = request.frames.first; frame <= request.frames.last; ++frame) {
    const QImage image = frame_painter::Render(m_frames.Layers(frame), request.pictureSize, request.scale,
                                               request.antialias, Background());
    if (!encoder.WriteFrame(image, waiting)) return stopped();
    done = frame - request.frames.first + 1;
    if (!Tell(progress, done, total)) {
      encoder.Abort();
      return ExportResult::Cancelled();
    }
  }
  if (!encoder.Finish(waiting)) return stopped();
  return Place(targets, request);
}
