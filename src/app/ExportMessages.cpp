/*
 * Puts the outcome of an export into words from the string table. Message is the outer step: it
 * names the file and sets the text from Reason into its sentence, except after a cancelled export,
 * where Reason's text stands alone.
 */
#include "app/ExportMessages.h"

#include "app/CStringTable.h"
#include "export/CExporter.h"

namespace export_messages {

QString Reason(const ExportResult& result, int frameCount) {
  // There is no default case, so a compiler that checks switches over enums can point out an
  // ExportError without a text. A value that matches no case ends in the empty string below.
  switch (result.error) {
    case ExportError::None:
      // No error and no cancelling gives an empty text, as there is nothing to explain.
      return result.status == ExportStatus::Cancelled ? CStringTable::Load(IDS_EXPORT_CANCELLED) : QString();
    case ExportError::BadRange:
      // The text takes the number of the last frame, counted from 0: a drawing of 24 frames gives
      // 23.
      return CStringTable::Load(IDS_EXPORT_BAD_RANGE).arg(frameCount - 1);
    case ExportError::SingleFrameOnly:
      return CStringTable::Load(IDS_EXPORT_SINGLE_FRAME);
    case ExportError::BadScale:
      return CStringTable::Load(IDS_EXPORT_BAD_SCALE).arg(CExporter::kMaxScale);
    case ExportError::EmptyPicture:
      return CStringTable::Load(IDS_EXPORT_EMPTY_PICTURE);
    case ExportError::PictureTooLarge:
      return CStringTable::Load(IDS_EXPORT_TOO_LARGE).arg(CExporter::kMaxSide);
    case ExportError::EncoderMissing:
      return CStringTable::Load(IDS_EXPORT_NO_ENCODER);
    case ExportError::EncoderFailed:
      // From here on most texts are completed with result.detail, so whoever reports such an error
      // has to fill it in.
      return CStringTable::Load(IDS_EXPORT_ENCODER_FAILED).arg(result.detail);
    case ExportError::CannotWrite:
      return CStringTable::Load(IDS_EXPORT_CANNOT_WRITE).arg(result.detail);
    case ExportError::CannotReplace:
      return CStringTable::Load(IDS_EXPORT_CANNOT_REPLACE).arg(result.detail);
    case ExportError::OutputIsDrawing:
      return CStringTable::Load(IDS_EXPORT_IS_DRAWING).arg(result.detail);
    case ExportError::OutputIsFolder:
      return CStringTable::Load(IDS_EXPORT_IS_FOLDER).arg(result.detail);
    case ExportError::OutputIsPipe:
      return CStringTable::Load(IDS_EXPORT_IS_PIPE).arg(result.detail);
    case ExportError::OutputIsDevice:
      return CStringTable::Load(IDS_EXPORT_IS_DEVICE).arg(result.detail);
    case ExportError::OutputIsSocket:
      return CStringTable::Load(IDS_EXPORT_IS_SOCKET).arg(result.detail);
    case ExportError::OutputWriteProtected:
      return CStringTable::Load(IDS_EXPORT_WRITE_PROTECTED).arg(result.detail);
    case ExportError::OutputLinkFolderMissing:
      return CStringTable::Load(IDS_EXPORT_LINK_FOLDER_MISSING).arg(result.detail);
  }
  return {};
}

QString Message(const QString& path, const ExportResult& result, int frameCount) {
  // Reason looks at the error before the status, so the cancelled text appears only when the error
  // is None.
  if (result.status == ExportStatus::Cancelled) return Reason(result, frameCount);
  // Both values go in with one call, which replaces the two places in a single pass. With two
  // chained calls, a "%2" within the path would be taken for the place of the reason.
  return CStringTable::Load(IDS_EXPORT_FAILED).arg(path, Reason(result, frameCount));
}

}  // namespace export_messages
