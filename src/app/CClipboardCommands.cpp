/*
 * Carries paths between the document's selection and the system clipboard. Copy and Cut offer the
 * selection in two forms, the program's own drawing text and SVG. Paste passes the clipboard to
 * Read, which picks a reader by the formats present and gives back either paths or a message for
 * the user. The clipboard's change signal resets m_pasteCount and m_canPaste, so the growing paste
 * offset starts again with each new contents.
 */
#include "app/CClipboardCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <string>

#include "app/CDocumentFiles.h"
#include "app/CStringTable.h"
#include "export/SvgWriter.h"
#include "import/CSvgReader.h"
#include "model/CAnimationFormat.h"
#include "model/CDrawingFormat.h"
#include "model/CNimloStudioDoc.h"
#include "model/CSelectionEdits.h"

namespace {

// The program's own format wins over plain text. The caller has to make sure that the data is not
// null and holds one of the two.
QByteArray DrawingBytes(const QMimeData& data) {
  if (data.hasFormat(QLatin1String(CClipboardCommands::kPathsMimeType))) {
    return data.data(QLatin1String(CClipboardCommands::kPathsMimeType));
  }
  return data.text().toUtf8();
}

// The view points into `bytes`, which must outlive it.
std::string_view View(const QByteArray& bytes) {
  return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A drawing's text, refused before parsing when it is larger than any file
// may be.
FileResult ParseDrawing(const QByteArray& bytes, std::vector<CBezierPath>& paths) {
  if (bytes.size() > CDrawingFormat::kMaxFileBytes) return FileResult::Failure(FileError::TooLarge, 0, bytes.size());
  return CDrawingFormat::Parse(View(bytes), paths);
}

// Why the bytes, refused as paths with `result`, were not pasted. Files are
// saved as animations, which the paths' reader answers as of a newer
// version: the text of such a file is read as one, so that it is not called
// a newer file, and a fault in it is named as in any file.
QString PasteProblem(const FileResult& result, bool ours, const QByteArray& bytes) {
  // Foreign text that is no drawing is ordinary, so it gets a plain message. Under the program's
  // own format the same error means damaged data and is reported below with its reason.
  if (!ours && result.error == FileError::NotADrawing) return CStringTable::Load(IDS_PASTE_NOT_A_DRAWING);
  FileResult reason = result;
  // For this error `value` is the version found. One above kNewestVersion is beyond the animation
  // reader too, so the second parse is skipped and the newer-version reason stands.
  if (result.error == FileError::NewerVersion && result.value <= CAnimationFormat::kNewestVersion) {
    CAnimation animation;
    reason = CAnimationFormat::Parse(View(bytes), animation);
    if (reason.Ok()) return CStringTable::Load(IDS_PASTE_ANIMATION);
  }
  return CStringTable::Load(IDS_PASTE_BAD_DRAWING).arg(CDocumentFiles::Reason(reason));
}

CClipboardCommands::Contents ReadSvg(const QByteArray& bytes) {
  CClipboardCommands::Contents contents;
  SvgDrawing drawing;
  const SvgResult result = CSvgReader::Read(bytes, drawing);
  if (!result.Ok()) {
    contents.problem = CStringTable::Load(IDS_PASTE_BAD_SVG).arg(CDocumentFiles::Reason(result));
    return contents;
  }
  contents.paths = drawing.AllPaths();
  contents.leftOut = drawing.leftOut;
  // An SVG can be read without fault and still hold no paths; that counts as nothing to paste.
  if (contents.paths.empty()) contents.problem = CStringTable::Load(IDS_PASTE_EMPTY);
  return contents;
}

}  // namespace

CClipboardCommands::CClipboardCommands(CNimloStudioDoc& doc, std::function<void(const QString&)> showMessage)
    : m_doc(doc), m_showMessage(std::move(showMessage)) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    // m_context ties the connection to this object's lifetime: once it is destroyed, the lambda
    // with its captured `this` is no longer called.
    QObject::connect(clipboard, &QClipboard::dataChanged, &m_context, [this] { ClipboardChanged(); });
  }
  // The signal tells of later changes alone, so what is already on the clipboard is looked at
  // here.
  ClipboardChanged();
}

CClipboardCommands::~CClipboardCommands() = default;

// On failure the data pointer is null and the message is filled in; Copy and Cut test the pointer
// before they touch the clipboard.
CClipboardCommands::Data CClipboardCommands::MimeDataFor(const std::vector<CBezierPath>& paths) {
  std::string text;
  const FileResult result = CDrawingFormat::Format(paths, text);
  if (!result.Ok()) return {nullptr, CStringTable::Load(IDS_COPY_FAILED).arg(CDocumentFiles::Reason(result))};
  auto data = std::make_unique<QMimeData>();
  data->setData(QLatin1String(kPathsMimeType), QByteArray::fromStdString(text));
  data->setData(QLatin1String(kSvgMimeType), svg_writer::WritePaths(paths));
  return {std::move(data), {}};
}

CClipboardCommands::Contents CClipboardCommands::Read(const QMimeData* data) {
  Contents contents;
  // Copy offers both the own format and SVG, so the own one is asked for first and its paths come
  // back without a detour through SVG. The SVG branches below are for data from other programs.
  const bool ours = data != nullptr && data->hasFormat(QLatin1String(kPathsMimeType));
  if (!ours && data != nullptr && data->hasFormat(QLatin1String(kSvgMimeType))) {
    return ReadSvg(data->data(QLatin1String(kSvgMimeType)));
  }
  if (!ours && data != nullptr && data->hasText()) {
    const QByteArray text = data->text().toUtf8();
    // Many programs put SVG source on the clipboard as mere text, so the contents decide here and
    // not the format's name.
    if (CSvgReader::LooksLikeSvg(text)) return ReadSvg(text);
  }
  // Past this check `data` is not null and has the own format or text, which DrawingBytes relies
  // on.
  if (!ours && (data == nullptr || !data->hasText())) {
    const bool image = data != nullptr && (data->hasImage() || data->hasFormat(QLatin1String(kSvgMimeType)));
    contents.problem = CStringTable::Load(image ? IDS_PASTE_IMAGE : IDS_PASTE_EMPTY);
    return contents;
  }
  const QByteArray bytes = DrawingBytes(*data);
  const FileResult result = ParseDrawing(bytes, contents.paths);
  if (!result.Ok()) {
    contents.problem = PasteProblem(result, ours, bytes);
    // A refused drawing hands on no paths, whatever the reader did with the vector.
    contents.paths.clear();
  } else if (contents.paths.empty()) {
    contents.problem = CStringTable::Load(IDS_PASTE_EMPTY);
  }
  return contents;
}

bool CClipboardCommands::CanCutOrCopy() const { return !CSelectionEdits::Targets(m_doc).empty(); }

void CClipboardCommands::ClipboardChanged() {
  m_pasteCount = 0;
  // Only the formats are asked for: the contents are read and judged when
  // they are pasted, not each time another program copies something.
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
  // This is a cheap guess: any format enables pasting, and Paste explains contents that turn out
  // to be unusable.
  m_canPaste = data != nullptr && !data->formats().isEmpty();
}

void CClipboardCommands::Copy() {
  Data data = MimeDataFor(CSelectionEdits::Copy(m_doc));
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return;
  if (!data.mime) {
    m_showMessage(data.problem);
    return;
  }
  // The clipboard takes ownership of the data, hence the release.
  clipboard->setMimeData(data.mime.release());
}

void CClipboardCommands::Cut() {
  Data data = MimeDataFor(CSelectionEdits::Copy(m_doc));
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return;
  // Paths that could not be put on the clipboard are not removed either.
  if (!data.mime) {
    m_showMessage(data.problem);
    return;
  }
  // This stands before setMimeData, so a refused cut leaves the clipboard's earlier contents in
  // place.
  if (!m_doc.CanEditDrawing()) {
    // Nothing is cut from a locked layer, so nothing goes to the clipboard either.
    m_showMessage(CStringTable::Load(IDS_LAYER_LOCKED));
    return;
  }
  // The clipboard is filled before the paths leave the document. The change it signals sets
  // m_pasteCount back to 0, so the first paste after a cut is shifted by one kPasteOffset.
  clipboard->setMimeData(data.mime.release());
  CSelectionEdits::Cut(m_doc);
}

void CClipboardCommands::Paste() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  Contents contents = Read(clipboard != nullptr ? clipboard->mimeData() : nullptr);
  if (!contents.Ok()) {
    m_showMessage(contents.problem);
    return;
  }
  // Repeated pastes step away from each other: with m_pasteCount at 2, this one is the third and
  // is shifted by 3 * kPasteOffset. The integer division caps the count so that the shift never
  // exceeds kMaxCoordinate; from there on pastes reuse the largest shift.
  const int pastes = std::min(m_pasteCount + 1, CBezierPath::kMaxCoordinate / kPasteOffset);
  switch (CSelectionEdits::Paste(m_doc, std::move(contents.paths), pastes * kPasteOffset)) {
    case CSelectionEdits::PasteResult::Pasted:
      // The count moves on success alone, so a paste refused for a locked layer or too many paths
      // uses the same shift when tried again.
      m_pasteCount = pastes;
      if (contents.leftOut > 0) m_showMessage(CStringTable::Load(IDS_LEFT_OUT).arg(contents.leftOut));
      break;
    case CSelectionEdits::PasteResult::NothingToPaste:
      m_showMessage(CStringTable::Load(IDS_PASTE_EMPTY));
      break;
    case CSelectionEdits::PasteResult::TooManyPaths:
      m_showMessage(CStringTable::Load(IDS_PASTE_TOO_MANY_PATHS).arg(CDrawingFormat::kMaxPaths));
      break;
    case CSelectionEdits::PasteResult::LayerLocked:
      m_showMessage(CStringTable::Load(IDS_LAYER_LOCKED));
      break;
  }
}
