/*
 * Asks for the file, format, frames, scale and smoothing of an export and turns the answers into
 * an ExportRequest. The constructor builds the widgets, fills them from the kept settings and
 * connects them afterwards. File name and format follow each other: a typed extension selects the
 * format, and a chosen format rewrites the extension. UpdateState then enables what the format
 * allows and refreshes the size note. Accepting keeps the choices in the settings for the next
 * dialog, while cancelling leaves them alone.
 */
#include "app/CExportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>

#include <algorithm>

#include "app/CStringTable.h"
#include "export/CExporter.h"
#include "export/FramePainter.h"

namespace {

// These names are the keys in the user's settings. Renaming one makes Restore fall back to its
// default for values kept before.
const QString kGroup = QStringLiteral("Export");
const QString kFolderKey = QStringLiteral("Folder");
const QString kFormatKey = QStringLiteral("Format");
const QString kScaleKey = QStringLiteral("Scale");
const QString kRangeKey = QStringLiteral("UseRange");
const QString kAntialiasKey = QStringLiteral("Antialias");

constexpr double kMinScale = 0.1;
constexpr double kScaleStep = 0.5;
constexpr int kScaleDecimals = 2;
// Room for a folder and a name without scrolling.
constexpr int kFileNameWidth = 360;

// Replaces the last extension only, or adds one when there is none: with "png", "walk.gif" loses
// its last four characters and becomes "walk.png", and "walk" becomes "walk.png" too.
QString WithSuffix(const QString& path, const QString& suffix) {
  const QFileInfo info(path);
  const QString oldSuffix = info.suffix();
  const QString stem = oldSuffix.isEmpty() ? path : path.chopped(oldSuffix.size() + 1);
  return stem + QLatin1Char('.') + suffix;
}

}  // namespace

CExportDialog::CExportDialog(Frames frames, bool encoderAvailable, const QString& proposedName, QSettings& settings,
                             QWidget* parent)
    : QDialog(parent), m_frames(frames), m_encoderAvailable(encoderAvailable), m_settings(settings) {
  setWindowTitle(CStringTable::Load(IDS_EXPORT_TITLE));

  m_fileName = new QLineEdit(this);
  m_fileName->setMinimumWidth(kFileNameWidth);
  auto* browse = new QPushButton(CStringTable::Load(IDS_EXPORT_BROWSE), this);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_fileName, 1);
  fileRow->addWidget(browse);

  m_format = new QComboBox(this);
  auto* model = new QStandardItemModel(m_format);
  for (const ExportFormatRow& row : export_format::Rows()) {
    auto* item = new QStandardItem(CStringTable::Load(row.label));
    // Without a role, QStandardItem stores under Qt::UserRole + 1, and Format and SetFormat have
    // to read with that same role.
    item->setData(static_cast<int>(row.format));
    // A movie format without an encoder stays in the list but cannot be picked; the note below the
    // box tells why.
    if (!IsAvailable(row.format)) item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    model->appendRow(item);
  }
  m_format->setModel(model);
  m_encoderNote = new QLabel(CStringTable::Load(IDS_EXPORT_NO_ENCODER), this);
  m_encoderNote->setVisible(!encoderAvailable);

  m_shown = new QRadioButton(CStringTable::Load(IDS_EXPORT_SHOWN_FRAME), this);
  m_range = new QRadioButton(CStringTable::Load(IDS_EXPORT_RANGE), this);
  m_first = new QSpinBox(this);
  m_last = new QSpinBox(this);
  // Frames are counted from 0, so 10 frames give 0 to 9, and a single frame leaves both boxes
  // fixed at 0.
  for (QSpinBox* box : {m_first, m_last}) box->setRange(0, m_frames.count - 1);
  m_first->setValue(0);
  m_last->setValue(m_frames.count - 1);
  auto* rangeRow = new QHBoxLayout;
  rangeRow->addWidget(m_range);
  rangeRow->addWidget(m_first);
  rangeRow->addWidget(new QLabel(CStringTable::Load(IDS_EXPORT_RANGE_TO), this));
  rangeRow->addWidget(m_last);
  rangeRow->addStretch(1);
  auto* framesColumn = new QVBoxLayout;
  framesColumn->addWidget(m_shown);
  framesColumn->addLayout(rangeRow);

  m_scale = new QDoubleSpinBox(this);
  m_scale->setRange(kMinScale, CExporter::kMaxScale);
  m_scale->setDecimals(kScaleDecimals);
  m_scale->setSingleStep(kScaleStep);
  m_scale->setValue(1.0);
  m_sizeNote = new QLabel(this);
  m_sizeNote->setVisible(!m_frames.pictureSize.isEmpty());

  m_antialias = new QCheckBox(CStringTable::Load(IDS_EXPORT_ANTIALIAS), this);
  m_antialias->setChecked(true);

  auto* buttons = new QDialogButtonBox(this);
  m_ok = buttons->addButton(CStringTable::Load(IDS_EXPORT_OK), QDialogButtonBox::AcceptRole);
  buttons->addButton(CStringTable::Load(IDS_BUTTON_CANCEL), QDialogButtonBox::RejectRole);

  // Labels with their fields as buddies, so their access keys reach them.
  const auto label = [this](StringId text, QWidget* buddy) {
    auto* l = new QLabel(CStringTable::Load(text), this);
    l->setBuddy(buddy);
    return l;
  };
  auto* form = new QFormLayout(this);
  form->addRow(label(IDS_EXPORT_FILE_LABEL, m_fileName), fileRow);
  form->addRow(label(IDS_EXPORT_FORMAT_LABEL, m_format), m_format);
  form->addRow(QString(), m_encoderNote);
  form->addRow(CStringTable::Load(IDS_EXPORT_FRAMES_LABEL), framesColumn);
  form->addRow(label(IDS_EXPORT_SCALE_LABEL, m_scale), m_scale);
  form->addRow(QString(), m_sizeNote);
  form->addRow(QString(), m_antialias);
  form->addRow(buttons);

  // Restored before the signals are connected, so that filling in the format does not rewrite the
  // name or change the frame choice. The UpdateState call at the end makes up for the signals
  // missed here.
  Restore(proposedName);

  connect(browse, &QPushButton::clicked, this, &CExportDialog::Browse);
  // textEdited comes from typing only, textChanged from setText as well. A name rewritten by
  // FormatChosen therefore does not come back as a choice of format, yet still updates the
  // buttons.
  connect(m_fileName, &QLineEdit::textEdited, this, &CExportDialog::FileNameEdited);
  connect(m_fileName, &QLineEdit::textChanged, this, &CExportDialog::UpdateState);
  connect(m_format, &QComboBox::currentIndexChanged, this, &CExportDialog::FormatChosen);
  connect(m_range, &QRadioButton::toggled, this, &CExportDialog::UpdateState);
  // The two boxes push each other so that the first frame never passes the last: setting first to
  // 5 while last is 3 moves last to 5. The second handler then finds them equal and stops.
  connect(m_first, &QSpinBox::valueChanged, this, [this](int value) {
    if (m_last->value() < value) m_last->setValue(value);
  });
  connect(m_last, &QSpinBox::valueChanged, this, [this](int value) {
    if (m_first->value() > value) m_first->setValue(value);
  });
  connect(m_scale, &QDoubleSpinBox::valueChanged, this, &CExportDialog::UpdateSize);
  connect(buttons, &QDialogButtonBox::accepted, this, &CExportDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CExportDialog::reject);
  UpdateState();
}

bool CExportDialog::IsAvailable(ExportFormat format) const {
  return m_encoderAvailable || !export_format::IsMovie(format);
}

ExportFormat CExportDialog::Format() const { return static_cast<ExportFormat>(m_format->currentData(Qt::UserRole + 1).toInt()); }

// A format that is unavailable or not in the list leaves the current choice as it is.
void CExportDialog::SetFormat(ExportFormat format) {
  if (!IsAvailable(format)) return;
  const int index = m_format->findData(static_cast<int>(format), Qt::UserRole + 1);
  if (index >= 0) m_format->setCurrentIndex(index);
}

// Fills the widgets from the kept settings, checking those that could be out of bounds. The format
// has to be set before the range default and the file name, because both are derived from
// Format().
void CExportDialog::Restore(const QString& proposedName) {
  m_settings.beginGroup(kGroup);
  const QString lastFolder = m_settings.value(kFolderKey, QDir::homePath()).toString();
  const auto format = static_cast<ExportFormat>(m_settings.value(kFormatKey, static_cast<int>(ExportFormat::Png)).toInt());
  const double scale = m_settings.value(kScaleKey, 1.0).toDouble();
  // Read as a variant to tell "never kept" from "kept as false"; in the first case the format
  // decides.
  const QVariant keptRange = m_settings.value(kRangeKey);
  m_antialias->setChecked(m_settings.value(kAntialiasKey, true).toBool());
  m_settings.endGroup();

  // The kept number may match no format or a movie whose encoder is gone, and PNG takes its place
  // then.
  const bool known = std::find(export_format::All().begin(), export_format::All().end(), format) !=
                     export_format::All().end();
  SetFormat(known && IsAvailable(format) ? format : ExportFormat::Png);
  // A saved drawing's own folder goes before the folder of the last export.
  const QString folder = m_frames.drawingFolder.isEmpty() ? lastFolder : m_frames.drawingFolder;
  const bool useRange = keptRange.isValid() ? keptRange.toBool() : !export_format::IsSingleFrame(Format());
  // A kept scale outside the limits is passed over, which leaves the 1.0 set by the constructor.
  if (scale >= kMinScale && scale <= CExporter::kMaxScale) m_scale->setValue(scale);
  (useRange ? m_range : m_shown)->setChecked(true);
  m_fileName->setText(QDir(folder).filePath(WithSuffix(proposedName, export_format::Suffix(Format()))));
}

// Gives only what the dialog knows; CExportCommand adds the picture size and the drawing's path. A
// relative name is resolved against the current directory.
ExportRequest CExportDialog::Request() const {
  ExportRequest request;
  request.path = QFileInfo(m_fileName->text()).absoluteFilePath();
  request.format = Format();
  // The range counts only while its button is enabled, that is, for formats that take several
  // frames.
  const bool range = m_range->isChecked() && m_range->isEnabled();
  request.frames = range ? FrameRange{m_first->value(), m_last->value()} : FrameRange{m_frames.shown, m_frames.shown};
  request.scale = m_scale->value();
  request.antialias = m_antialias->isChecked();
  return request;
}

void CExportDialog::Browse() {
  const QString chosen = QFileDialog::getSaveFileName(this, CStringTable::Load(IDS_EXPORT_TITLE), m_fileName->text(),
                                                      m_format->currentText());
  if (chosen.isEmpty()) return;
  m_fileName->setText(chosen);
  // setText sends no textEdited, so the format is matched to the chosen name by hand.
  FileNameEdited(chosen);
}

void CExportDialog::FileNameEdited(const QString& text) {
  const std::optional<ExportFormat> format = export_format::FromFileName(text);
  // A .png name keeps the sequence when that is chosen.
  if (!format || (*format == ExportFormat::Png && Format() == ExportFormat::PngSequence)) return;
  // Without the blocker FormatChosen would run and rewrite the name while it is being typed.
  // UpdateState is called directly because the blocked signal will not lead to it.
  const QSignalBlocker blocker(m_format);
  SetFormat(*format);
  UpdateState();
}

void CExportDialog::FormatChosen() {
  const QString name = m_fileName->text();
  if (!name.isEmpty()) m_fileName->setText(WithSuffix(name, export_format::Suffix(Format())));
  // A movie or a sequence of the one frame shown is seldom what is meant.
  if (m_shown->isChecked() && !export_format::IsSingleFrame(Format()) && m_frames.count > 1) m_range->setChecked(true);
  // Needed even after setText: when the new name equals the old one, no textChanged is sent and
  // nothing else would update the widgets.
  UpdateState();
}

// Brings the widgets in line with format, name and frame choice. It may be called at any time and
// as often as wanted, since it derives everything from the current values.
void CExportDialog::UpdateState() {
  const ExportFormat format = Format();
  const bool several = !export_format::IsSingleFrame(format);
  m_range->setEnabled(several);
  m_first->setEnabled(several && m_range->isChecked());
  m_last->setEnabled(several && m_range->isChecked());
  // This unchecks the range button, whose toggled signal calls UpdateState once more. That inner
  // call finds the shown frame already chosen, so it goes no deeper.
  if (!several) m_shown->setChecked(true);
  m_scale->setEnabled(export_format::IsRaster(format));
  m_antialias->setEnabled(export_format::Row(format).writer != ExportWriter::Svg);
  // A name of blanks alone counts as no name.
  m_ok->setEnabled(!m_fileName->text().trimmed().isEmpty() && IsAvailable(format));
  UpdateSize();
}

void CExportDialog::UpdateSize() {
  if (m_frames.pictureSize.isEmpty()) return;
  // The scale applies to raster formats only; the others show the picture's own size.
  const QSize size = export_format::IsRaster(Format()) ? frame_painter::ScaledSize(m_frames.pictureSize, m_scale->value())
                                                       : m_frames.pictureSize;
  m_sizeNote->setText(CStringTable::Load(IDS_EXPORT_SIZE).arg(size.width()).arg(size.height()));
}

// The choices are kept as soon as the dialog is accepted, so they stay even when the exporter then
// refuses the name and the dialog comes back.
void CExportDialog::accept() {
  m_settings.beginGroup(kGroup);
  m_settings.setValue(kFolderKey, QFileInfo(Request().path).absolutePath());
  m_settings.setValue(kFormatKey, static_cast<int>(Format()));
  m_settings.setValue(kScaleKey, m_scale->value());
  // For a single-frame format this keeps false, because UpdateState has already moved the choice
  // to the shown frame.
  m_settings.setValue(kRangeKey, m_range->isChecked());
  m_settings.setValue(kAntialiasKey, m_antialias->isChecked());
  m_settings.endGroup();
  QDialog::accept();
}
