#include "app/CExportCommand.h"

#include <QProgressDialog>

#include "app/CAppPrompts.h"
#include "app/CExportDialog.h"
#include "app/CStringTable.h"
#include "app/ExportMessages.h"
#include "export/CExporter.h"

CExportCommand::CExportCommand(const CFrameSource& frames, QSize pictureSize, CAppPrompts& prompts, QSettings& settings,
                               QWidget* parent)
    : m_frames(frames), m_pictureSize(pictureSize), m_prompts(prompts), m_settings(settings), m_parent(parent) {}

void CExportCommand::Run(const QString& proposedName) {
  CExporter exporter(m_frames);
  CExportDialog dialog({m_frames.FrameCount(), m_frames.ShownFrame()}, !exporter.EncoderProgram().isEmpty(),
                       proposedName, m_settings, m_parent);
  if (dialog.exec() != QDialog::Accepted) return;
  ExportRequest request = dialog.Request();
  request.pictureSize = m_pictureSize;

  QProgressDialog progress(m_parent);
  progress.setWindowTitle(CStringTable::Load(IDS_EXPORT_TITLE));
  progress.setCancelButtonText(CStringTable::Load(IDS_BUTTON_CANCEL));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(kProgressDelayMs);
  progress.setRange(0, request.frames.Count());
  // Setting the value lets the window repaint and the Cancel button work.
  const auto tell = [&progress](int done, int total) {
    progress.setLabelText(CStringTable::Load(IDS_EXPORT_PROGRESS).arg(done).arg(total));
    progress.setValue(done);
    return !progress.wasCanceled();
  };
  const ExportResult result = exporter.Run(request, tell);
  progress.reset();
  if (!result.Ok()) m_prompts.ShowError(export_messages::Message(request.path, result, m_frames.FrameCount()));
}
