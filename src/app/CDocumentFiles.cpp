/*
 * Connects file paths and error codes to the document and the user's language. Open goes by the
 * name's suffix: a drawing is left to the document to read, while an SVG file is first read into
 * an SvgDrawing, then made into a CAnimation, and reaches the document only when both steps have
 * worked. Failures come back as a Result whose text is built by the Reason overloads.
 */
#include "app/CDocumentFiles.h"

#include <QFileInfo>

#include "app/CStringTable.h"
#include "app/LocalFileNames.h"
#include "import/CSvgReader.h"
#include "model/CNimloStudioDoc.h"

namespace {

// Leaves untitled and leftOut at their defaults, which suits drawings and failures alike.
CDocumentFiles::Result ToResult(const FileResult& result) {
  return {result.Ok(), result.Ok() ? QString() : CDocumentFiles::Reason(result)};
}

// There is no default case, so a compiler can warn when a new FileError has no text. None falls
// out to 0, but Reason returns before asking for it.
StringId ReasonId(FileError error) {
  switch (error) {
    case FileError::None:
      break;
    case FileError::NotFound:
      return IDS_FILE_NOT_FOUND;
    case FileError::CannotOpen:
      return IDS_FILE_CANNOT_OPEN;
    case FileError::CannotRead:
      return IDS_FILE_UNREADABLE;
    case FileError::NotAFile:
      return IDS_NOT_A_FILE;
    case FileError::TooLarge:
      return IDS_FILE_TOO_LARGE;
    case FileError::NotADrawing:
      return IDS_FILE_NOT_A_DRAWING;
    case FileError::NewerVersion:
      return IDS_FILE_NEWER_VERSION;
    case FileError::Malformed:
      return IDS_FILE_MALFORMED;
    case FileError::Truncated:
      return IDS_FILE_TRUNCATED;
    case FileError::TooManyPaths:
      return IDS_FILE_TOO_MANY_PATHS;
    case FileError::TooManyPoints:
      return IDS_FILE_TOO_MANY_POINTS;
    case FileError::BadPointCount:
      return IDS_FILE_BAD_POINT_COUNT;
    case FileError::CoordinateOutOfRange:
      return IDS_FILE_COORDINATE_RANGE;
    case FileError::CannotWrite:
      return IDS_FILE_UNWRITABLE;
    case FileError::CannotReplace:
      return IDS_FILE_CANNOT_REPLACE;
    case FileError::WriteProtected:
      return IDS_FILE_WRITE_PROTECTED;
    case FileError::LinkTargetFolderMissing:
      return IDS_FILE_LINK_FOLDER_MISSING;
    case FileError::TooManyLayers:
      return IDS_FILE_TOO_MANY_LAYERS;
    case FileError::TooManyFrames:
      return IDS_FILE_TOO_MANY_FRAMES;
    case FileError::TooManyKeyFrames:
      return IDS_FILE_TOO_MANY_KEYFRAMES;
    case FileError::TooManyPointsInAll:
      return IDS_FILE_TOO_MANY_POINTS_IN_ALL;
    case FileError::BadFrameRate:
      return IDS_FILE_BAD_FRAME_RATE;
  }
  return 0;
}

}  // namespace

QString CDocumentFiles::Reason(const FileResult& result) {
  if (result.Ok()) return {};
  QString reason = CStringTable::Load(ReasonId(result.error));
  // Only some texts have a place for the value, and arg() warns when it finds none.
  if (reason.contains(QLatin1String("%1"))) reason = reason.arg(result.value);
  if (result.line > 0) reason = CStringTable::Load(IDS_FILE_AT_LINE).arg(result.line) + reason;
  // The system's message is added last, so a percent sign in it is never taken for a placeholder.
  if (result.osError) reason += QStringLiteral(" (%1)").arg(QString::fromStdString(result.osError.message()));
  return reason;
}

QString CDocumentFiles::Reason(const SvgResult& result) {
  QString reason;
  switch (result.error) {
    case SvgError::None:
      return {};
    case SvgError::File:
      // Returns at once, because the other overload has already put the line number in front.
      return Reason(result.file);
    case SvgError::NotXml:
      reason = CStringTable::Load(IDS_SVG_NOT_XML);
      break;
    case SvgError::NotSvg:
      reason = CStringTable::Load(IDS_SVG_NOT_SVG);
      break;
    case SvgError::TooDeep:
      reason = CStringTable::Load(IDS_SVG_TOO_DEEP).arg(result.value);
      break;
    case SvgError::BadValue:
      reason = CStringTable::Load(IDS_SVG_BAD_VALUE);
      break;
    case SvgError::TooManyPaths:
      reason = CStringTable::Load(IDS_FILE_TOO_MANY_PATHS).arg(result.value);
      break;
    case SvgError::TooManyPoints:
      reason = CStringTable::Load(IDS_FILE_TOO_MANY_POINTS).arg(result.value);
      break;
  }
  if (result.line > 0) reason = CStringTable::Load(IDS_FILE_AT_LINE).arg(result.line) + reason;
  return reason;
}

bool CDocumentFiles::IsSvgName(const QString& path) {
  // Only the part after the last dot counts: "a.SVG" is SVG, "a.svg.nmlf" is not.
  return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

CDocumentFiles::Result CDocumentFiles::Open(CNimloStudioDoc& document, const QString& path) {
  if (!IsSvgName(path)) return ToResult(document.OnOpenDocument(local_file_names::ToBytes(path).toStdString()));
  SvgDrawing drawing;
  const SvgResult read = CSvgReader::Load(local_file_names::ToBytes(path).toStdString(), drawing);
  if (!read.Ok()) return {false, Reason(read)};
  CAnimation animation;
  const FileResult made = drawing.ToAnimation(animation);
  if (!made.Ok()) return ToResult(made);
  // The first step that touches the document; each failure above has returned by now.
  document.NewDocumentFrom(std::move(animation));
  return {true, {}, true, drawing.leftOut};
}

// Unlike Open, this does not look at the suffix.
CDocumentFiles::Result CDocumentFiles::Save(CNimloStudioDoc& document, const QString& path) {
  return ToResult(document.OnSaveDocument(local_file_names::ToBytes(path).toStdString()));
}
