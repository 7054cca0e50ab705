#include "app/CExportCommand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

#include "app/CAppPrompts.h"
#include "app/CExportDialog.h"
#include "app/CStringTable.h"
#include "app/ExportMessages.h"
#include "app/LocalFileNames.h"
#include "export/CExporter.h"
#include "export/ExportOutputs.h"

CExportCommand::CExportCommand(const CFrameSource& frames, QSize pictureSize, std::filesystem::path drawing,
                               CAppPrompts& prompts, QSettings& settings, QWidget* parent,
                               std::function<void(const QString&)> showMessage)
    : m_frames(frames),
      m_pictureSize(pictureSize),
      m_drawing(std::move(drawing)),
      m_prompts(prompts),
      m_settings(settings),
      m_parent(parent),
      m_showMessage(std::move(showMessage)) {}

void CExportCommand::Run(const QString& proposedName) {
  CExporter exporter(m_frames);
  const QString folder =
      m_drawing.empty() ? QString() : local_file_names::FromBytes(QByteArray::fromStdString(m_drawing.parent_path().string()));
  CExportDialog dialog({m_frames.FrameCount(), m_frames.ShownFrame(), m_pictureSize, folder},
                       !exporter.EncoderProgram().isEmpty(), proposedName, m_settings, m_parent);
  if (const std::optional<ExportRequest> request = Ask(exporter, dialog)) Write(exporter, *request);
}

std::optional<ExportRequest> CExportCommand::Ask(const CExporter& exporter, CExportDialog& dialog) {
  // The dialog keeps what was typed, so a refused name is changed there.
  while (dialog.exec() == QDialog::Accepted) {
    ExportRequest request = dialog.Request();
    request.pictureSize = m_pictureSize;
    request.drawing = m_drawing;
    const ExportResult checked = exporter.Check(request);
    if (checked.Ok()) return request;
    m_prompts.ShowError(export_messages::Message(request.path, checked, m_frames.FrameCount()));
  }
  return std::nullopt;
}

void CExportCommand::Write(const CExporter& exporter, const ExportRequest& request) {
  QProgressDialog progress(m_parent);
  progress.setWindowTitle(CStringTable::Load(IDS_EXPORT_TITLE));
  progress.setCancelButtonText(CStringTable::Load(IDS_BUTTON_CANCEL));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(kProgressDelayMs);
  // The dialog stays up after the last frame: a movie's encoder still
  // finishes the file then, and that may take a while.
  progress.setAutoReset(false);
  progress.setAutoClose(false);
  progress.setRange(0, request.frames.Count());
  QElapsedTimer running;
  running.start();
  int told = -1;
  const auto tell = [&](int done, int total) {
    if (done != told) {
      progress.setLabelText(CStringTable::Load(IDS_EXPORT_PROGRESS).arg(done).arg(total));
      progress.setValue(done);
    } else if (done == total) {
      const QString finishing = CStringTable::Load(IDS_EXPORT_FINISHING).arg(total);
      if (progress.labelText() != finishing) progress.setLabelText(finishing);
    }
    told = done;
    // Events are handled only while the dialog is up: it blocks the window,
    // so the window repaints but neither edits nor closes meanwhile. The
    // dialog's own timer would need events to run, so it is shown here.
    if (!progress.isVisible() && running.hasExpired(kProgressDelayMs)) progress.show();
    if (progress.isVisible()) QCoreApplication::processEvents();
    return !progress.wasCanceled();
  };
  const ExportResult result = exporter.Run(request, tell);
  progress.reset();
  if (!result.Ok()) {
    m_prompts.ShowError(export_messages::Message(request.path, result, m_frames.FrameCount()));
  } else if (m_showMessage) {
    // A sequence is named by its first file.
    const QString written = export_outputs::Names(request).value(0, request.path);
    m_showMessage(CStringTable::Load(IDS_EXPORT_DONE).arg(local_file_names::ForDisplay(written)));
  }
}
