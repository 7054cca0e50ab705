/*
 * Works out the file names an export request stands for and turns what is found at each into an
 * export result. CheckAll runs Check over the list from Names and stops at the first failure. A
 * failure carries the name it concerns in its detail, so a sequence reports the one file that
 * stands in the way.
 */
#include "export/ExportOutputs.h"

#include <QFile>

#include "model/WriteTarget.h"

namespace export_outputs {
namespace {

// Kinds without an error of their own, None and File among them, come out as OutputIsDevice; Check
// asks only after NotAFile.
ExportError KindError(write_target::Kind kind) {
  switch (kind) {
    case write_target::Kind::Folder:
      return ExportError::OutputIsFolder;
    case write_target::Kind::Pipe:
      return ExportError::OutputIsPipe;
    case write_target::Kind::Socket:
      return ExportError::OutputIsSocket;
    case write_target::Kind::Device:
    case write_target::Kind::None:
    case write_target::Kind::File:
      break;
  }
  return ExportError::OutputIsDevice;
}

}  // namespace

QStringList Names(const ExportRequest& request) {
  if (export_format::Row(request.format).writer != ExportWriter::PngSequence) return {request.path};
  QStringList names;
  // Both ends count: frames 3 to 5 give three names, while first > last gives none, and CheckAll
  // then succeeds.
  for (int frame = request.frames.first; frame <= request.frames.last; ++frame)
    names.append(SequenceFileName(request.path, frame, request.frames));
  return names;
}

ExportResult Check(const QString& name, const std::filesystem::path& drawing) {
  const write_target::Target target = write_target::Inspect(QFile::encodeName(name).toStdString());
  // Asked first: the drawing stays whatever else stands in the way.
  if (write_target::IsSameFile(target, drawing)) return ExportResult::Failure(ExportError::OutputIsDrawing, name);
  switch (target.problem.error) {
    case FileError::None:
      return {};
    case FileError::NotAFile:
      return ExportResult::Failure(KindError(target.kind), name);
    case FileError::WriteProtected:
      return ExportResult::Failure(ExportError::OutputWriteProtected, name);
    case FileError::LinkTargetFolderMissing:
      return ExportResult::Failure(ExportError::OutputLinkFolderMissing, name);
    default:
      break;
  }
  // Errors without a case above share CannotWrite, so the system's message goes after the name to
  // tell them apart.
  return ExportResult::Failure(ExportError::CannotWrite,
                               name + QStringLiteral(": ") + QString::fromStdString(target.problem.osError.message()));
}

ExportResult CheckAll(const ExportRequest& request) {
  for (const QString& name : Names(request)) {
    ExportResult checked = Check(name, request.drawing);
    if (!checked.Ok()) return checked;
  }
  return {};
}

}  // namespace export_outputs
